#ifndef PLASKLOGPARSE_H
#define PLASKLOGPARSE_H
// Data plug-in of the service processor's thermal management (component
// 0x2600, logs of creator 'E'): one record per user-data section, its layout
// named by the subsection type, decoded by the parser the factory makes for
// that type.

#include <utilfactory.h>
#include <utilvoskusrdata.h>
#include <vosktypes.h>

class VoskUsrParser;

/// Subsection types of the thermal-management user data.
enum plaskElogDataTypes
{
    PLASK_MSG_DATA_TYPE          = 1,
    PLASK_ERROR_DATA_TYPE        = 6,
    PLASK_AMBREL_DATA_TYPE       = 8,
    PLASK_MIRV_ELOG_DATA_TYPE    = 10,
    PLASK_MIRV_FFDC_DATA_TYPE    = 11,
    PLASK_MSG_DATA_TRUNCATED     = 12,
    PLASK_MIRV_CMD_DATA          = 13,
    PLASK_MIRV_RSP_DATA          = 14,
    PLASK_FOM_DATA_TYPE          = 15,
    PLASK_ELOG_TYPE_KIVO_RESET   = 16,
    PLASK_ELOG_TYPE_MIRV_RESET   = 17,
    PLASK_ELOG_TYPE_PCAP_DATA    = 18,
    PLASK_ELOG_TYPE_THERMAL_DATA = 19,
    PLASK_PROC_BRIXO_REGISTERS   = 20,
    PLASK_ELOG_TYPE_MIRV_TRACE   = 21,
};

/// Thread that wrote a truncated message.
enum plaskThreadType
{
    PLASK_THREAD_MAIN   = 0,
    PLASK_THREAD_KIVO   = 1,
    PLASK_THREAD_AMBREL = 229,
};

/// Role of a controller.
enum kivo_mirvRole
{
    KIVO_MIRV_SLAVE         = 0,
    KIVO_MIRV_MASTER        = 1,
    KIVO_MIRV_BACKUP_MASTER = 2,
};

/// Power-management summary: modes, time in mode, frequencies, power cap.
class plaskAMBREL_DATA_TYPE : public util::VoskUsrDataParser
{
  public:
    bool parse(voskver_t i_ver, VoskUsrParser& i_parser, const void* i_buffer, uint32_t i_buflen) const override;
};

/// Controller error-log record with the controller's poll response.
class plaskMIRV_ELOG_DATA_TYPE : public util::VoskUsrDataParser
{
  public:
    bool parse(voskver_t i_ver, VoskUsrParser& i_parser, const void* i_buffer, uint32_t i_buflen) const override;
};

/// Header of an internal message, then its data as far as it was kept.
class plaskMSG_DATA_TRUNCATED : public util::VoskUsrDataParser
{
  public:
    bool parse(voskver_t i_ver, VoskUsrParser& i_parser, const void* i_buffer, uint32_t i_buflen) const override;
};

/// Reset of the controller interface of one node.
class plaskPLASK_ELOG_TYPE_KIVO_RESET : public util::VoskUsrDataParser
{
  public:
    bool parse(voskver_t i_ver, VoskUsrParser& i_parser, const void* i_buffer, uint32_t i_buflen) const override;
};

/// Reset of one controller.
class plaskPLASK_ELOG_TYPE_MIRV_RESET : public util::VoskUsrDataParser
{
  public:
    bool parse(voskver_t i_ver, VoskUsrParser& i_parser, const void* i_buffer, uint32_t i_buflen) const override;
};

/// Power-cap summaries, one per node.
class plaskPLASK_ELOG_TYPE_PCAP_DATA : public util::VoskUsrDataParser
{
  public:
    bool parse(voskver_t i_ver, VoskUsrParser& i_parser, const void* i_buffer, uint32_t i_buflen) const override;
};

/// Ambient, altitude, fan zones and temperature sensors.
class plaskPLASK_ELOG_TYPE_THERMAL_DATA : public util::VoskUsrDataParser
{
  public:
    bool parse(voskver_t i_ver, VoskUsrParser& i_parser, const void* i_buffer, uint32_t i_buflen) const override;
};

/// The factory of the seven record parsers, keyed by subsection type.
class plaskVoskUsrDataParserFactory : public util::Factory<util::VoskUsrDataParser, int>
{
  public:
    plaskVoskUsrDataParserFactory();
    ~plaskVoskUsrDataParserFactory() override;

  private:
    template <class T>
    void registerOrStop(int i_type, const char* i_message);

    plaskVoskUsrDataParserFactory(const plaskVoskUsrDataParserFactory&);
    plaskVoskUsrDataParserFactory& operator=(const plaskVoskUsrDataParserFactory&);
};

/// The data callback: lets the parser of the subsection type print the record.
/// False when the type has no parser or the record is too short for it, so
/// that the core shows the record as a hex dump.
bool PlaskLogDataParse(VoskUsrParser& i_parser, void* i_buffer, uint32_t i_buflen, voskver_t i_ver,
                       vosksubsec_t i_sst);

#endif
