// Back-traces of the error-log component and the symbol table that names
// their addresses. Every test brings its own symbol files.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "logbuilder.h"
#include "testutil.h"
#include <symbols.h>
#include <voskudbacktrace.h>

using namespace testutil;
using testlog::Buf;
using testlog::Bytes;

/// Reaches the table's reading of an open stream.
struct qvSymbolTableTestAccess
{
    static int populate(qvSymbolTable& t, FILE* f, uint64_t limit) { return t.populateSymbolVector(f, limit); }
};

namespace
{

const char* const SYMBOLS = "# symbol file\n"
                            "F,0x1000,x,0x20,alpha\n"
                            "F,0x1020,x,0x10,beta  \t\r\n"
                            "F,7000,,20,dropped\n"
                            "G,0x3000,x,0x10,gamma\n"
                            "F,0x2000,x,0x100,VoskEntry::VoskEntry(unsigned int, bool)\n"
                            "F,0x4000,x,0x10,first_dup\n"
                            "F,0x4000,x,0x10,second_dup\n"
                            "F,0x5000,x,0x10,name,with comma\n"
                            "F,,0x6000,,x,,0x8,,spaced\n"
                            "F,0x6100,x,0x8,   \r\n"
                            "F,0x6200,x,0x8,last";

/// Lines printed for a back-trace of the addresses, symbol files looked for
/// in the given places.
std::vector<std::string> backTrace(const Bytes& i_data, const std::vector<std::string>& i_places)
{
    TextCapture l_cap;
    ERRORLOG::voskudPrintBackTrace(l_cap.parser, i_data.data(), static_cast<uint32_t>(i_data.size()), i_places);
    return l_cap.lines();
}

Bytes addresses(std::initializer_list<uint64_t> i_addrs)
{
    Buf b;
    for (uint64_t a : i_addrs)
        b.u64(a);
    return b;
}

std::string frame(int i_index, const std::string& i_text)
{
    return line(i_index == 0 ? "Backtrace" : "", i_text);
}

} // namespace

TEST(VoskUdBackTrace, NamesAddressesFromSymbolFile)
{
    TempDir d;
    writeFile(d.file("qvicore.syms"), std::string(SYMBOLS));
    struct Case
    {
        uint64_t    address;
        const char* name; // null: printed without a name
    };
    const Case l_cases[] = {
        {0x1000, "alpha"},                // a symbol's start
        {0x101F, "alpha"},                // inside
        {0x1025, "beta"},                 // trailing blanks, tab and CR removed
        {0x1030, nullptr},                // start + length of the last symbol below
        {0x0010, nullptr},                // below every symbol
        {0x20FF, "VoskEntry::VoskEntry"}, // the log entry's constructor, shortened
        {0x3000, nullptr},                // line not beginning with F
        {0x4005, "first_dup"},            // equal starts keep their line order
        {0x5008, "name"},                 // name cut at a comma
        {0x6004, "spaced"},               // runs of commas separate single fields
        {0x6100, nullptr},                // blank name: dropped
        {0x7000, nullptr},                // four fields only: dropped
        {0x6207, "last"},                 // last line without a line feed
    };
    Buf l_data;
    std::vector<std::string> l_expected;
    int i = 0;
    for (const Case& c : l_cases)
    {
        l_data.u64(c.address);
        char l_text[64];
        snprintf(l_text, sizeof(l_text), "#%2d %016llX", i, static_cast<unsigned long long>(c.address));
        l_expected.push_back(frame(i++, std::string(l_text) + (c.name ? std::string(" ") + c.name : "")));
    }
    l_data.bytes({0xAA, 0xBB, 0xCC, 0xDD}); // trailing bytes of no whole address
    EXPECT_EQ(backTrace(l_data, {d.file("qvicore.syms")}), l_expected);
}

TEST(VoskUdBackTrace, IndexColumnAndEmptyRecord)
{
    TempDir d;
    writeFile(d.file("s"), std::string("F,0x10,x,0x10,only\n"));
    std::vector<std::string> l_lines = backTrace(Bytes(101 * 8, 0), {d.file("s")});
    ASSERT_EQ(l_lines.size(), 101u);
    // A table of one symbol names every address with it.
    EXPECT_EQ(l_lines[0], frame(0, "# 0 0000000000000000 only"));
    EXPECT_EQ(l_lines[5], frame(5, "# 5 0000000000000000 only"));
    EXPECT_EQ(l_lines[10], frame(10, "#10 0000000000000000 only"));
    EXPECT_EQ(l_lines[100], frame(100, "#100 0000000000000000 only"));

    EXPECT_TRUE(backTrace(Bytes(7, 0xFF), {d.file("s")}).empty());
    EXPECT_EQ(backTrace(Bytes(7, 0xFF), {d.file("none")}),
              (std::vector<std::string>{line("Symbols not found", "qvicore.syms")}));
}

TEST(VoskUdBackTrace, SymbolFilePlaces)
{
    TempDir d;
    writeFile(d.file("good"), std::string("F,0x1000,x,0x10,from_good\n"));
    writeFile(d.file("other"), std::string("F,0x1000,x,0x10,from_other\n"));
    writeFile(d.file("novalid"), std::string("no symbols here\n"));
    mkdir(d.file("dir").c_str(), 0700);
    ASSERT_EQ(mkfifo(d.file("fifo").c_str(), 0600), 0);
    const Bytes l_data = addresses({0x1008});
    const std::vector<std::string> l_named = {frame(0, "# 0 0000000000001008 from_good")};
    const std::vector<std::string> l_unnamed = {frame(0, "# 0 0000000000001008")};
    const std::vector<std::string> l_notFound = {line("Symbols not found", "qvicore.syms"), l_unnamed[0]};

    EXPECT_EQ(backTrace(l_data, {d.file("missing"), d.file("good"), d.file("other")}), l_named);
    EXPECT_EQ(backTrace(l_data, {d.file("missing1"), d.file("missing2"), d.file("missing3")}), l_notFound);
    // The first file that can be read ends the search, valid lines or not.
    EXPECT_EQ(backTrace(l_data, {d.file("novalid"), d.file("good")}), l_unnamed);
    // A directory, a pipe and a device are passed over like missing files.
    EXPECT_EQ(backTrace(l_data, {d.file("dir"), d.file("fifo"), "/dev/zero", d.file("good")}), l_named);
    EXPECT_EQ(backTrace(l_data, {d.file("dir"), d.file("fifo"), "/dev/zero"}), l_notFound);

    EXPECT_EQ(ERRORLOG::g_voskudSymbolFiles,
              (std::vector<std::string>{"/nfs/data/qvicore.syms", "/maint/data/qvicore.syms", "qvicore.syms"}));
}

TEST(VoskUdBackTrace, SymbolTableLimits)
{
    TempDir d;
    // A line longer than 1022 characters continues in a piece judged on its own.
    std::string l_long = "F,0x9000,x,0x10," + std::string(1100, 'a') + "\n";
    std::string l_hidden = "X" + std::string(1021, '-') + "F,0xA000,x,0x10,tail\n";
    // A symbol reaching the top of the address space, and an oversized number.
    std::string l_top = "F,FFFFFFFFFFFFF000,x,2000,top\nF,123456789ABCDEF0123,x,1,huge\n";
    writeFile(d.file("s"), l_long + l_hidden + l_top + "F,0x10,x,0x10,low\n");

    qvSymbolTable t;
    ASSERT_EQ(t.readSymbols(d.file("s").c_str()), 0);
    ASSERT_NE(t.nearestSymbol(0x9000), nullptr);
    EXPECT_EQ(std::string(t.nearestSymbol(0x9000)), std::string(1022 - 16, 'a'));
    EXPECT_EQ(t.nearestSymbol(0xA000) ? std::string(t.nearestSymbol(0xA000)) : "", "tail");
    EXPECT_EQ(t.nearestSymbol(0xFFFFFFFFFFFFFFF0ull) ? std::string(t.nearestSymbol(0xFFFFFFFFFFFFFFF0ull)) : "",
              "top");
    EXPECT_EQ(t.nearestSymbol(0x18) ? std::string(t.nearestSymbol(0x18)) : "", "low");

    // Reading again starts from an empty table.
    writeFile(d.file("t"), std::string("F,0x10,x,0x10,again\nF,0x100,x,0x10,more\n"));
    ASSERT_EQ(t.readSymbols(d.file("t").c_str()), 0);
    EXPECT_EQ(t.nearestSymbol(0x9000), nullptr);
    EXPECT_EQ(t.nearestSymbol(0x18) ? std::string(t.nearestSymbol(0x18)) : "", "again");
    EXPECT_EQ(t.readSymbols(d.file("missing").c_str()), 2);
    EXPECT_EQ(t.nearestSymbol(0x18), nullptr);
}

TEST(VoskUdBackTrace, ReadFailureIsNoSuccess)
{
    // A stream that gives one good line and then fails.
    struct Source
    {
        const char* data;
        size_t      pos;
    };
    cookie_io_functions_t l_io = {};
    l_io.read = [](void* c, char* buf, size_t size) -> ssize_t {
        Source* s = static_cast<Source*>(c);
        size_t l_left = strlen(s->data) - s->pos;
        if (l_left == 0)
            return -1;
        size_t n = l_left < size ? l_left : size;
        memcpy(buf, s->data + s->pos, n);
        s->pos += n;
        return static_cast<ssize_t>(n);
    };
    Source l_src = {"F,0x10,x,0x10,partial\n", 0};
    FILE* f = fopencookie(&l_src, "r", l_io);
    ASSERT_NE(f, nullptr);
    qvSymbolTable t;
    EXPECT_EQ(qvSymbolTableTestAccess::populate(t, f, 1000), 2);
    fclose(f);
    EXPECT_EQ(t.nearestSymbol(0x18), nullptr);
}

TEST(VoskUdBackTrace, SymbolCountIsBounded)
{
    TempDir d;
    std::string l_text;
    char l_line[48];
    for (size_t i = 0; i <= qvSymbolTable::MAX_SYMBOLS; ++i)
    {
        snprintf(l_line, sizeof(l_line), "F,%zx0,x,10,s\n", i);
        l_text += l_line;
    }
    writeFile(d.file("big"), l_text);
    qvSymbolTable t;
    ASSERT_EQ(t.readSymbols(d.file("big").c_str()), 0);
    EXPECT_NE(t.nearestSymbol((qvSymbolTable::MAX_SYMBOLS - 1) * 0x10), nullptr);
    // The symbol past the limit was not kept: its address falls beyond the last kept one.
    EXPECT_EQ(t.nearestSymbol(qvSymbolTable::MAX_SYMBOLS * 0x10), nullptr);
}

TEST(VoskUdBackTrace, EndToEnd)
{
    // Run in an empty directory: whatever the fixed places hold, each frame
    // line begins with its index and address, and the section is decoded.
    TempDir d;
    Bytes l_log = testlog::LogBuilder().creator('B').ud(0x0100, 3, 1, addresses({0x1000, 0xFEDCBA9876543210})).build();
    RunResult r = run({"-d", "-S"}, l_log, d.path());
    ASSERT_EQ(r.status, 0) << r.err;
    size_t l_at = r.out.find("| Backtrace                : # 0 0000000000001000");
    ASSERT_NE(l_at, std::string::npos) << r.out;
    EXPECT_NE(r.out.find("|                          : # 1 FEDCBA9876543210", l_at), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("|   00000000     "), std::string::npos) << "no hex dump of the section";
}
