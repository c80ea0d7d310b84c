#include <voskudsensor.h>

#include <utilbufreader.h>
#include <voskudfields.h>
#include <voskudnames.h>

namespace ERRORLOG
{

namespace
{

// sensorDetails_t: FRU ID, three reserved bytes, sensor number, priority.
constexpr uint32_t SENSOR_DETAILS_SIZE = 12;
constexpr uint32_t SENSOR_PAD_SIZE = 3;

} // namespace

void VoskUserDetailsParserSensor::parse(voskver_t, VoskUsrParser& i_parser, void* i_pBuffer,
                                        const uint32_t i_buflen) const
{
    UtilBufReader l_reader(i_pBuffer, i_buflen);
    if (i_buflen != SENSOR_DETAILS_SIZE)
    {
        voskudPrintBadLength(i_parser, "Sensor Buffer length", SENSOR_DETAILS_SIZE, l_reader);
        return;
    }
    uint32_t l_fru = l_reader.u32();
    l_reader.skip(SENSOR_PAD_SIZE);
    uint8_t l_sensor = l_reader.u8();
    uint32_t l_priority = l_reader.u32();
    i_parser.PrintNumber("Faulty FRU ID", "0x%02X", l_fru);
    i_parser.PrintNumber("Faulty Sensor Number", "0x%02X", l_sensor);
    voskudPrintName(i_parser, "Priority", l_priority, g_voskudCalloutPriority);
}

} // namespace ERRORLOG
