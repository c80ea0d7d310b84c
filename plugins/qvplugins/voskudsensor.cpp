/*
 * Prints a fixed 12-byte sensor record through the shared field printer, or a length complaint
 * when the buffer has any other size.
 */
#include <voskudsensor.h>

#include <utilbufreader.h>
#include <voskudcallout.h>
#include <voskudfields.h>

namespace ERRORLOG
{

namespace
{

// sensorDetails_t: FRU ID, three reserved bytes, sensor number, priority.
constexpr uint32_t SENSOR_DETAILS_SIZE = 12;

// The widths 4+3+1+4 add up to SENSOR_DETAILS_SIZE. The priority word is printed by name from the
// callout-priority table.
const VoskUdField g_sensorFields[] = {
    {4, "Faulty FRU ID", "0x%02X"},
    {3, nullptr, nullptr, VoskUdKind::Skip},
    {1, "Faulty Sensor Number", "0x%02X"},
    {4, "Priority", nullptr, VoskUdKind::Name, &g_voskudCalloutPriority},
};

} // namespace

void VoskUserDetailsParserSensor::parse(voskver_t, VoskUsrParser& i_parser, void* i_pBuffer,
                                        const uint32_t i_buflen) const
{
    UtilBufReader l_reader(i_pBuffer, i_buflen);
    if (i_buflen != SENSOR_DETAILS_SIZE)
        voskudPrintBadLength(i_parser, "Sensor Buffer length", SENSOR_DETAILS_SIZE, l_reader);
    else
        voskudPrintFields(i_parser, l_reader, g_sensorFields);
}

} // namespace ERRORLOG
