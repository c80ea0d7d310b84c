#ifndef VOSKUDCALLOUT_H
#define VOSKUDCALLOUT_H
// Callout records of the error-log component: the hardware, procedure, bus,
// clock, part or sensor blamed for an error, with its priority.

#include <cstdint>
#include <utilbufreader.h>
#include <voskuserdetails.h>

namespace Sedvik
{

/// Callout kinds (the first byte of a callout record).
enum calloutType
{
    HW_CALLOUT        = 1,
    PROCEDURE_CALLOUT = 2,
    BUS_CALLOUT       = 3,
    CLOCK_CALLOUT     = 4,
    PART_CALLOUT      = 5,
    SENSOR_CALLOUT    = 6,
};

/// An entity path of a callout that stands for the master processor chip.
constexpr uint8_t TARGET_IS_SENTINEL = 0xF0;

} // namespace Sedvik

namespace ERRORLOG
{

struct VoskUdNames;

/// Callout priority of the host firmware (callouts and sensor records); a
/// value without a name prints as a number.
extern const VoskUdNames g_voskudCalloutPriority;

class VoskUserDetailsParserCallout : public VoskUserDetailsParser
{
  public:
    VoskUserDetailsParserCallout() {}
    virtual ~VoskUserDetailsParserCallout() {}

    virtual void parse(voskver_t i_version, VoskUsrParser& i_parser, void* i_pBuffer,
                       const uint32_t i_buflen) const override;

  private:
    /// Prints the entity path at the reader's position under the label and
    /// steps over it. False, with nothing printed or consumed, when the path
    /// does not lie whole within the data.
    bool printEntityPath(UtilBufReader& io_reader, VoskUsrParser& i_parser, const char* i_label) const;

    VoskUserDetailsParserCallout(const VoskUserDetailsParserCallout&);
    VoskUserDetailsParserCallout& operator=(const VoskUserDetailsParserCallout&);
};

} // namespace ERRORLOG

#endif
