#ifndef PLASKUTILITY_H
#define PLASKUTILITY_H
// Words for the controller states and system power modes that the thermal
// management records carry as single bytes.

#include <cstdint>

/// Controller state.
enum mirvStateId : uint8_t
{
    MIRV_STATE_NO_CHANGE        = 0,
    MIRV_STATE_STANDBY          = 1,
    MIRV_STATE_OBSERVATION      = 2,
    MIRV_STATE_ACTIVE           = 3,
    MIRV_STATE_SAFE             = 4,
    MIRV_STATE_CHARACTERIZATION = 5,
    MIRV_STATE_RESET            = 133,
    MIRV_STATE_IN_TRANSITION    = 135,
    MIRV_STATE_LOADING          = 136,
    MIRV_STATE_UNKNOWN          = 137,
};

/// System power mode.
enum plaskSysPwrMode : uint8_t
{
    PLASK_SYS_PWR_MODE_NO_CHANGE        = 0,
    PLASK_SYS_PWR_MODE_NOMINAL          = 1,
    PLASK_SYS_PWR_MODE_TURBO            = 3,
    PLASK_SYS_PWR_MODE_SAFE             = 4,
    PLASK_SYS_PWR_MODE_POWER_SAVE       = 5,
    PLASK_SYS_PWR_MODE_DYNAMIC_P_SAVE   = 6,
    PLASK_SYS_PWR_MODE_MIN_FREQUENCY    = 7,
    PLASK_SYS_PWR_MODE_NOMINAL_DYNAMIC  = 8,
    PLASK_SYS_PWR_MODE_MAXIMUM_DYNAMIC  = 9,
    PLASK_SYS_PWR_MODE_DYNAMIC_PERF     = 10,
    PLASK_SYS_PWR_MODE_DPS_FP           = 10,
    PLASK_SYS_PWR_MODE_FFO              = 11,
    PLASK_SYS_PWR_MODE_MAX_PERF         = 12,
    PLASK_SYS_PWR_MODE_FMF              = 12,
    PLASK_MAXIMUM_NUMBER_MODES          = 13,
    PLASK_SYS_PWR_MODE_FAILURE          = 224,
    PLASK_SYS_PWR_MODE_IN_TRANSITION    = 255,
};

/// Outcome of a controller reset.
enum mirvResetStatus : uint8_t
{
    MIRV_RESET_STATUS_SUCCESS     = 0,
    MIRV_RESET_STATUS_MASTER_FAIL = 1,
    MIRV_RESET_STATUS_MAX_RESETS  = 2,
};

/// "UNKNOWN" for a value without a name of its own.
const char* state_string(mirvStateId i_state);
const char* mode_string(plaskSysPwrMode i_mode);
const char* mirv_reset_status_string(mirvResetStatus i_status);

#endif
