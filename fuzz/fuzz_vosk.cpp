// libFuzzer harness: runs the front end's own display paths on arbitrary
// bytes: the text report of every log (trace sections included), its XML
// document (checked for well-formedness here), the hand-off of its trace
// buffers to temporary files, and the raw dump.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vosk.h>
#include <voskentry.h>
#include <voskloader.h>
#include <xmlcheck.h>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The reports go nowhere; only the sanitizers and the XML check speak.
    if (!freopen("/dev/null", "w", stdout))
        abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* i_data, size_t i_size)
{
    if (i_size > 1 << 20)
        return 0;
    VoskLoader l_loader;
    l_loader.setInput(i_data, static_cast<uint32_t>(i_size));
    arguments l_args;
    memset(&l_args, 0, sizeof(l_args));
    l_args.iv_ltrace = true;
    l_args.iv_skipTrace = true;
    while (VoskEntry* l_next = l_loader.next())
    {
        std::unique_ptr<VoskEntry> l_log(l_next);
        voskPrintLog(*l_log, l_args);

        std::string l_error = testutil::xmlShapeError(voskXmlDocument(*l_log));
        if (!l_error.empty())
        {
            fprintf(stderr, "malformed XML: %s\n", l_error.c_str());
            abort();
        }

        voskWriteTraceFiles(*l_log);
        voskRemoveTraceFiles();

        voskPrintRaw(g_Parser, *l_log, l_loader);
    }
    return 0;
}
