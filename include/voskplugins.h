#ifndef VOSKPLUGINS_H
#define VOSKPLUGINS_H
// Plug-in registration records. A plug-in module defines one file-static
// record per decoder; its constructor registers it with vosk::PluginCenter
// before main runs (when the callback is not null) and its destructor removes
// it at exit.

#include <cstdint>
#include <vosktypes.h>

class VoskUsrParser;
class SrciSrc;

namespace vosk
{

class Plugin
{
  public:
    virtual bool operator()(VoskUsrParser& i_parser, void* i_data, uint32_t i_len, voskver_t i_ver,
                            vosksubsec_t i_sst);
    virtual bool operator()(VoskUsrParser& i_parser, const SrciSrc& i_src);
    virtual bool operator()(VoskUsrParser& i_parser, uint32_t i_mruId);
    virtual bool operator()(VoskUsrParser& i_parser, const char* i_procedure);

    bool operator<(const Plugin& i_right) const { return iv_cid < i_right.iv_cid; }
    bool operator==(const Plugin& i_right) const
    {
        return iv_cid == i_right.iv_cid && iv_type == i_right.iv_type && iv_ssid == i_right.iv_ssid;
    }

    comp_id_t compId() const { return iv_cid; }
    voskCreator creator() const { return iv_ssid; }

  protected:
    enum type
    {
        DATA = 0,
        SRC  = 1,
        MRU  = 2,
        PWR  = 3,
    };

    Plugin(comp_id_t i_cid, type i_type, voskCreator i_ssid) : iv_cid(i_cid), iv_type(i_type), iv_ssid(i_ssid) {}
    virtual ~Plugin() = default;
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    comp_id_t   iv_cid;
    type        iv_type;
    voskCreator iv_ssid;
};

/// Decoder of the data of a user-data section.
class DataPlugin : public Plugin
{
  public:
    typedef bool (*func_t)(VoskUsrParser& i_parser, void* i_data, uint32_t i_len, voskver_t i_ver,
                           vosksubsec_t i_sst);
    DataPlugin(comp_id_t i_cid, func_t i_func, voskCreator i_ssid);
    ~DataPlugin() override;
    using Plugin::operator();
    bool operator()(VoskUsrParser& i_parser, void* i_data, uint32_t i_len, voskver_t i_ver,
                    vosksubsec_t i_sst) override;

  private:
    func_t iv_pFunc;
};

/// Decoder of a reference code.
class SrcPlugin : public Plugin
{
  public:
    typedef bool (*func_t)(VoskUsrParser& i_parser, const SrciSrc& i_src);
    SrcPlugin(comp_id_t i_cid, func_t i_func, voskCreator i_ssid);
    ~SrcPlugin() override;
    using Plugin::operator();
    bool operator()(VoskUsrParser& i_parser, const SrciSrc& i_src) override;

  private:
    func_t iv_pFunc;
};

/// Decoder of a replacement-unit ID.
class MruPlugin : public Plugin
{
  public:
    typedef bool (*func_t)(VoskUsrParser& i_parser, uint32_t i_mruId);
    MruPlugin(comp_id_t i_cid, func_t i_func, voskCreator i_ssid);
    ~MruPlugin() override;
    using Plugin::operator();
    bool operator()(VoskUsrParser& i_parser, uint32_t i_mruId) override;

  private:
    func_t iv_pFunc;
};

/// Decoder of a power procedure name.
class PwrPlugin : public Plugin
{
  public:
    typedef bool (*func_t)(VoskUsrParser& i_parser, const char* i_procedure);
    PwrPlugin(comp_id_t i_cid, func_t i_func, voskCreator i_ssid);
    ~PwrPlugin() override;
    using Plugin::operator();
    bool operator()(VoskUsrParser& i_parser, const char* i_procedure) override;

  private:
    func_t iv_pFunc;
};

} // namespace vosk

#endif
