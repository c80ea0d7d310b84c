/*
 * Defines the four plugin record classes, each wrapping one callback of its own signature, while
 * the base Plugin answers false for every call signature. A record built with a callback registers
 * with PluginCenter on construction and deregisters on destruction. One built with a null
 * callback, as the registry's lookup probes are, stays out of the registry. Calling a record whose
 * callback is null returns false without calling anything.
 */
#include <voskplugincenter.h>
#include <voskplugins.h>

namespace vosk
{

bool Plugin::operator()(VoskUsrParser&, void*, uint32_t, voskver_t, vosksubsec_t)
{
    return false;
}
bool Plugin::operator()(VoskUsrParser&, const SrciSrc&)
{
    return false;
}
bool Plugin::operator()(VoskUsrParser&, uint32_t)
{
    return false;
}
bool Plugin::operator()(VoskUsrParser&, const char*)
{
    return false;
}

// Each record registers itself only when it has a callback: the registry
// builds probes of the same classes with a null callback for its lookups.
#define VOSK_PLUGIN_RECORD(Class, Kind)                                                                            \
    Class::Class(comp_id_t i_cid, func_t i_func, voskCreator i_ssid) : Plugin(i_cid, Kind, i_ssid), iv_pFunc(i_func) \
    {                                                                                                              \
        if (iv_pFunc)                                                                                              \
            PluginCenter::Instance()->Register(*this);                                                            \
    }                                                                                                              \
    Class::~Class()                                                                                                \
    {                                                                                                              \
        if (iv_pFunc)                                                                                              \
            PluginCenter::Instance()->Deregister(*this);                                                          \
    }

VOSK_PLUGIN_RECORD(DataPlugin, DATA)
VOSK_PLUGIN_RECORD(SrcPlugin, SRC)
VOSK_PLUGIN_RECORD(MruPlugin, MRU)
VOSK_PLUGIN_RECORD(PwrPlugin, PWR)
#undef VOSK_PLUGIN_RECORD

bool DataPlugin::operator()(VoskUsrParser& i_parser, void* i_data, uint32_t i_len, voskver_t i_ver,
                            vosksubsec_t i_sst)
{
    // The record's result is the callback's result, or false when the callback is null.
    return iv_pFunc && iv_pFunc(i_parser, i_data, i_len, i_ver, i_sst);
}

bool SrcPlugin::operator()(VoskUsrParser& i_parser, const SrciSrc& i_src)
{
    return iv_pFunc && iv_pFunc(i_parser, i_src);
}

bool MruPlugin::operator()(VoskUsrParser& i_parser, uint32_t i_mruId)
{
    return iv_pFunc && iv_pFunc(i_parser, i_mruId);
}

bool PwrPlugin::operator()(VoskUsrParser& i_parser, const char* i_procedure)
{
    return iv_pFunc && iv_pFunc(i_parser, i_procedure);
}

} // namespace vosk
