#ifndef VOSKPLUGINCENTER_H
#define VOSKPLUGINCENTER_H
// Registry of the plug-in records, kept sorted by component ID. The registry
// does not own the records: they are the plug-in modules' static objects.

#include <list>
#include <voskplugins.h>

namespace vosk
{

class PluginCenter
{
  public:
    typedef std::list<Plugin*> list_t;

    static PluginCenter* Instance();

    void Register(Plugin& i_plugin);
    void Deregister(Plugin& i_plugin);
    bool LoadPlugin(voskCreator i_creator, comp_id_t i_cid);

    bool CallDataPlugin(comp_id_t i_cid, VoskUsrParser& i_parser, void* i_data, uint32_t i_len, voskver_t i_ver,
                        vosksubsec_t i_sst, voskCreator i_creator);
    bool CallSrcPlugin(comp_id_t i_cid, VoskUsrParser& i_parser, const SrciSrc& i_src, voskCreator i_creator);
    bool CallMruPlugin(comp_id_t i_cid, VoskUsrParser& i_parser, uint32_t i_mruId, voskCreator i_creator);
    bool CallPwrPlugin(comp_id_t i_cid, VoskUsrParser& i_parser, const char* i_procedure, voskCreator i_creator);

    /// The registered records in list order.
    const list_t& Plugins() const { return iv_Plugins; }

    /// The core calls this as it begins to show a log. A plug-in that carries
    /// state from one section to the next compares LogSerial() with the value
    /// it saw last to tell a new log from another section of the same log.
    void BeginLog() { ++iv_logSerial; }
    uint32_t LogSerial() const { return iv_logSerial; }

  private:
    PluginCenter() = default;
    ~PluginCenter() = default;
    PluginCenter(const PluginCenter&) = delete;
    PluginCenter& operator=(const PluginCenter&) = delete;

    list_t::iterator Find(const Plugin& i_probe);

    list_t   iv_Plugins;
    uint32_t iv_logSerial = 0;
};

} // namespace vosk

#endif
