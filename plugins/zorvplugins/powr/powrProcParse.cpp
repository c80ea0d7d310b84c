// Descriptions of the power service procedures, by procedure ID. The registry
// keeps this decoder, but nothing in the tool asks for power procedures.

#include <cstring>
#include <voskplugins.h>
#include <voskusrparser.h>

namespace
{

// One row of PowrDescriptionList: a procedure ID and the text printed for it.
struct proc_description_t
{
    const char* procedureID;
    const char* description;
};

const proc_description_t PowrDescriptionList[] = {
    {"PWR1900", "Power service procedure PWR1900."},
    {"PWR1902", "Power service procedure PWR1902."},
    {"PWR1903", "Power service procedure PWR1903."},
    {"PWR1904", "Power service procedure PWR1904."},
    {"PWR1905", "Power service procedure PWR1905."},
    {"PWR1906", "Power service procedure PWR1906."},
    {"PWR1907", "Power service procedure PWR1907."},
    {"PWR1908", "Power service procedure PWR1908."},
    {"PWR1909", "Power service procedure PWR1909."},
    {"PWR1911", "Power service procedure PWR1911."},
    {"PWR1912", "Power service procedure PWR1912."},
    {"PWR1915", "Power service procedure PWR1915."},
    {"PWR1916", "Power service procedure PWR1916."},
    {"PWR1917", "Power service procedure PWR1917."},
    {"PWR1918", "Power service procedure PWR1918."},
    {"PWR1920", "Power service procedure PWR1920."},
    {"PWR2402", "Power service procedure PWR2402."},
};

// Scans the table in order and compares whole IDs with strcmp, so a match must be exact and
// case-sensitive: "PWR1902" matches, while "pwr1902" and "PWR19" do not. A null ID or an ID
// missing from the table returns false and prints nothing. A match prints one Description line and
// returns true.
bool PwrDataParse(VoskUsrParser& i_parser, const char* i_pwr)
{
    if (!i_pwr)
        return false;
    for (const proc_description_t& l_row : PowrDescriptionList)
    {
        if (strcmp(l_row.procedureID, i_pwr) == 0)
        {
            i_parser.PrintString("Description", l_row.description);
            return true;
        }
    }
    return false;
}

// Registered under component 0x2700 with the same creator ID as the power reference-code plug-in.
vosk::PwrPlugin g_PwrPlugin(0x2700, PwrDataParse, VOSK_CID_SP);

} // namespace
