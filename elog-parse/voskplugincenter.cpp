/*
 * Keeps the registry of plugin records, ordered by the records' operator<, and dispatches calls to
 * them. Records add and remove themselves as they are built and destroyed. Each Call method builds
 * a probe record with a null callback, finds the first registered record that compares equal to
 * it, and calls that record, returning false when none matches.
 */
#include <voskplugincenter.h>

namespace vosk
{

PluginCenter* PluginCenter::Instance()
{
    // Created by the first registration during static initialisation and never
    // destroyed, so that records destroyed at exit always find it.
    static PluginCenter* s_instance = new PluginCenter();
    return s_instance;
}

void PluginCenter::Register(Plugin& i_plugin)
{
    // Inserts before the first record that compares greater, so the list stays sorted and equal
    // records keep their registration order.
    for (auto l_it = iv_Plugins.begin(); l_it != iv_Plugins.end(); ++l_it)
    {
        if (i_plugin < **l_it)
        {
            iv_Plugins.insert(l_it, &i_plugin);
            return;
        }
    }
    iv_Plugins.push_back(&i_plugin);
}

void PluginCenter::Deregister(Plugin& i_plugin)
{
    // Only the first equal record is removed.
    auto l_it = Find(i_plugin);
    if (l_it != iv_Plugins.end())
        iv_Plugins.erase(l_it);
}

PluginCenter::list_t::iterator PluginCenter::Find(const Plugin& i_probe)
{
    for (auto l_it = iv_Plugins.begin(); l_it != iv_Plugins.end(); ++l_it)
        if (**l_it == i_probe)
            return l_it;
    return iv_Plugins.end();
}

bool PluginCenter::LoadPlugin(voskCreator, comp_id_t)
{
    // Loads nothing and always reports success.
    return true;
}

bool PluginCenter::CallDataPlugin(comp_id_t i_cid, VoskUsrParser& i_parser, void* i_data, uint32_t i_len,
                                  voskver_t i_ver, vosksubsec_t i_sst, voskCreator i_creator)
{
    DataPlugin l_probe(i_cid, nullptr, i_creator);
    auto l_it = Find(l_probe);
    // The && keeps the call from running on end() when no record matches.
    return l_it != iv_Plugins.end() && (**l_it)(i_parser, i_data, i_len, i_ver, i_sst);
}

bool PluginCenter::CallSrcPlugin(comp_id_t i_cid, VoskUsrParser& i_parser, const SrciSrc& i_src,
                                 voskCreator i_creator)
{
    SrcPlugin l_probe(i_cid, nullptr, i_creator);
    auto l_it = Find(l_probe);
    return l_it != iv_Plugins.end() && (**l_it)(i_parser, i_src);
}

bool PluginCenter::CallMruPlugin(comp_id_t i_cid, VoskUsrParser& i_parser, uint32_t i_mruId, voskCreator i_creator)
{
    MruPlugin l_probe(i_cid, nullptr, i_creator);
    auto l_it = Find(l_probe);
    return l_it != iv_Plugins.end() && (**l_it)(i_parser, i_mruId);
}

bool PluginCenter::CallPwrPlugin(comp_id_t i_cid, VoskUsrParser& i_parser, const char* i_procedure,
                                 voskCreator i_creator)
{
    PwrPlugin l_probe(i_cid, nullptr, i_creator);
    auto l_it = Find(l_probe);
    return l_it != iv_Plugins.end() && (**l_it)(i_parser, i_procedure);
}

} // namespace vosk
