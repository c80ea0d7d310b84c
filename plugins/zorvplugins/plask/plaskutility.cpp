/*
 * Turns the controller-state, system-power-mode and reset-status bytes of the thermal-management
 * records into words. Each of the three public functions looks its value up in a table of rows,
 * held in a name set whose default text is "UNKNOWN".
 */
#include "plaskutility.h"

#include <voskudfields.h>

namespace
{

// MIRV_STATE_UNKNOWN has a row of its own, so it reads the same as a value with no row.
const vosk::HashItem<> g_states[] = {
    {MIRV_STATE_NO_CHANGE, "NO CHANGE"},
    {MIRV_STATE_STANDBY, "STANDBY"},
    {MIRV_STATE_OBSERVATION, "OBSERVATION"},
    {MIRV_STATE_ACTIVE, "ACTIVE"},
    {MIRV_STATE_SAFE, "SAFE"},
    {MIRV_STATE_CHARACTERIZATION, "CHARACTERIZATION"},
    {MIRV_STATE_RESET, "RESET"},
    {MIRV_STATE_IN_TRANSITION, "IN TRANSITION"},
    {MIRV_STATE_LOADING, "LOADING"},
    {MIRV_STATE_UNKNOWN, "UNKNOWN"},
};

// Modes 6, 8 and 9 have no row and read "UNKNOWN". Values 10 and 12 each stand for two
// enumerators, so DPS_FP reads "DYNAMIC PERFORMANCE" and FMF reads "MAX PERFORMANCE".
const vosk::HashItem<> g_modes[] = {
    {PLASK_SYS_PWR_MODE_NO_CHANGE, "NO CHANGE"},
    {PLASK_SYS_PWR_MODE_NOMINAL, "NOMINAL"},
    {PLASK_SYS_PWR_MODE_TURBO, "TURBO"},
    {PLASK_SYS_PWR_MODE_SAFE, "SAFE"},
    {PLASK_SYS_PWR_MODE_POWER_SAVE, "POWER SAVE"},
    {PLASK_SYS_PWR_MODE_MIN_FREQUENCY, "MIN FREQUENCY"},
    {PLASK_SYS_PWR_MODE_DYNAMIC_PERF, "DYNAMIC PERFORMANCE"},
    {PLASK_SYS_PWR_MODE_FFO, "FFO"},
    {PLASK_SYS_PWR_MODE_MAX_PERF, "MAX PERFORMANCE"},
    {PLASK_SYS_PWR_MODE_FAILURE, "FAILURE"},
    {PLASK_SYS_PWR_MODE_IN_TRANSITION, "TRANSITION"},
};

const vosk::HashItem<> g_resetStates[] = {
    {MIRV_RESET_STATUS_SUCCESS, "SUCCESS"},
    {MIRV_RESET_STATUS_MASTER_FAIL, "MASTER FAIL"},
    {MIRV_RESET_STATUS_MAX_RESETS, "MAX RESETS"},
};
const ERRORLOG::VoskUdNames g_resetStatusNames = {g_resetStates, nullptr, vosk::TableSize(g_resetStates), "UNKNOWN"};
const ERRORLOG::VoskUdNames g_stateNames = {g_states, nullptr, vosk::TableSize(g_states), "UNKNOWN"};
const ERRORLOG::VoskUdNames g_modeNames = {g_modes, nullptr, vosk::TableSize(g_modes), "UNKNOWN"};

} // namespace

const char* state_string(mirvStateId i_state)
{
    return ERRORLOG::voskudName(g_stateNames, i_state);
}

const char* mode_string(plaskSysPwrMode i_mode)
{
    return ERRORLOG::voskudName(g_modeNames, i_mode);
}

const char* mirv_reset_status_string(mirvResetStatus i_status)
{
    return ERRORLOG::voskudName(g_resetStatusNames, i_status);
}
