// Writes the fuzzer's seed corpus: every seed log, one file each.
// Usage: vosk_mkcorpus DIRECTORY (see fuzz/run.sh).

#include <cstdio>
#include <string>
#include "seeds.h"

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    for (const Seed& s : allSeeds())
    {
        std::string l_path = std::string(argv[1]) + "/" + s.name;
        FILE* l_f = fopen(l_path.c_str(), "wb");
        if (!l_f || fwrite(s.bytes.data(), 1, s.bytes.size(), l_f) != s.bytes.size() || fclose(l_f) != 0)
        {
            perror(l_path.c_str());
            return 1;
        }
    }
    return 0;
}
