/*
 * Numbers the host firmware components and, for each component, the subsection types of their
 * user-data records. A subsection value means something only together with its component, since
 * values such as 1 recur across components.
 */
#ifndef QVFWUDIDS_H
#define QVFWUDIDS_H
// Component IDs of the host firmware and the subsection types of their
// user-data records.

namespace qvfw
{

enum
{
    // Component ids use only their high byte, e.g. 0x1A00 for RUNTIME.
    VOSK_COMP_ID    = 0x0100,
    BRIXO_COMP_ID   = 0x0300,
    INITSVC_COMP_ID = 0x0500,
    I2C_COMP_ID     = 0x0700,
    TOLK_COMP_ID    = 0x0900,
    TULV_COMP_ID    = 0x0A00,
    EEPROM_COMP_ID  = 0x0E00,
    MBOX_COMP_ID    = 0x1100,
    RUNTIME_COMP_ID = 0x1A00,
    VPD_COMP_ID     = 0x1D00,
    SECURE_COMP_ID  = 0x1E00,
};

} // namespace qvfw

// Subsection types, prefixed by their component.
enum
{
    // The enum is unnamed, so these names are plain integer constants; repeated values are allowed
    // because an enumeration may hold duplicates.
    VOSK_UDT_NOFORMAT    = 0,
    VOSK_UDT_STRING      = 1,
    VOSK_UDT_TARGET      = 2,
    VOSK_UDT_BACKTRACE   = 3,
    VOSK_UDT_ATTRIBUTE   = 4,
    VOSK_UDT_LOGREGISTER = 5,
    VOSK_UDT_CALLOUT     = 6,
    VOSK_UDT_PRINTK      = 7,
    VOSK_UDT_SENSOR      = 8,
    VOSK_UDT_STRING_SET  = 9,
    VOSK_UDT_BUILD       = 10,
    VOSK_UDT_SYSSTATE    = 11,

    BRIXO_UDT_PIB                   = 1,
    BRIXO_UDT_GRIVOK_CACHE_MISMATCH = 2,

    INIT_SVC_UDT_ISTEP = 1,

    I2C_UDT_PARAMETERS = 1,

    TOLK_UDT_HWP_RCVALUE     = 1,
    TOLK_UDT_HWP_FFDC        = 2,
    TOLK_UDT_HWP_ISTEP_ERROR = 3,

    TULV_UDT_PRESENCE  = 1,
    TULV_UDT_OPERATION = 2,

    // EEPROM uses value 0 for records with no format, as VOSK does.
    EEPROM_UDT_NO_FORMAT  = 0,
    EEPROM_UDT_PARAMETERS = 1,

    MBOX_UDT_MBOXMSG_DATA = 1,
    MBOX_UDT_MSG_DATA     = 2,

    RUNTIME_UDT_NACA  = 1,
    RUNTIME_UDT_SPIRA = 2,
    RUNTIME_UDT_TUPLE = 3,

    VPD_UDT_PARAMETERS   = 1,
    VPD_UDT_CONFIG_PARMS = 2,

    SECURE_UDT_SYSTEM_HW_KEY_HASH = 1,
    SECURE_UDT_TARGET_HW_KEY_HASH = 2,
    SECURE_UDT_SECURITY_SETTINGS  = 3,
    SECURE_UDT_VERIFY_INFO        = 4,
};

#endif
