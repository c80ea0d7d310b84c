// Byte streams: memory stream rules, file stream rules and the big-endian
// extraction operators.

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>
#include <utilfile.h>
#include <utilmem.h>
#include <voskentry.h>
#include "testutil.h"

namespace
{

TEST(CoreStreams, ExtractionConvertsFromBigEndian)
{
    // The bytes are read as u16 0x0102 = 258, u32 0x00000100 = 256, i32 0xFFFFFFFE = -2, a bool
    // from the non-zero 0x02, and u8 0x7F.
    uint8_t l_bytes[] = {0x01, 0x02, 0x00, 0x00, 0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFE, 0x02, 0x7F};
    UtilMem l_m(l_bytes, sizeof(l_bytes));
    uint16_t l_u16 = 0;
    uint32_t l_u32 = 0;
    int32_t l_i32 = 0;
    bool l_b = false;
    uint8_t l_u8 = 0;
    l_m >> l_u16 >> l_u32 >> l_i32 >> l_b >> l_u8;
    EXPECT_EQ(l_u16, 258);
    EXPECT_EQ(l_u32, 256u);
    EXPECT_EQ(l_i32, -2);
    EXPECT_TRUE(l_b);
    EXPECT_EQ(l_u8, 0x7F);
    // All twelve bytes were taken exactly, and the end flag is set only by a read that comes up
    // short.
    EXPECT_FALSE(l_m.eof());
}

TEST(CoreStreams, ShortExtractionFillsFromTheFirstByteAndThenGivesZero)
{
    uint8_t l_bytes[] = {0x01, 0x02};
    UtilMem l_m(l_bytes, sizeof(l_bytes));
    // The high bytes fill first and the rest become zero, so 01 02 gives 0x01020000 rather than
    // the old value.
    uint32_t l_v = 0xDEADBEEF;
    l_m >> l_v;
    EXPECT_EQ(l_v, 0x01020000u);
    EXPECT_TRUE(l_m.eof());
    uint8_t l_next = 0xAA;
    // Once at the end, every further extraction yields zero instead of leaving the target
    // unchanged.
    l_m >> l_next;
    EXPECT_EQ(l_next, 0);
    // The raw forms are zero-filled the same way.
    uint8_t l_raw[8];
    memset(l_raw, 0xAA, sizeof(l_raw));
    l_m >> l_raw;
    for (uint8_t b : l_raw)
        EXPECT_EQ(b, 0);
}

TEST(CoreStreams, TimeStampKeepsItsWireBytes)
{
    // Eight BCD bytes are copied in wire order without any byte swap.
    uint8_t l_bytes[] = {0x20, 0x18, 0x05, 0x17, 0x10, 0x30, 0x00, 0x00};
    UtilMem l_m(l_bytes, sizeof(l_bytes));
    BCD_time8_t l_ts;
    l_m >> l_ts;
    EXPECT_EQ(memcmp(&l_ts, l_bytes, 8), 0);
    // The year stays in network order inside the struct, so ntohs recovers 0x2018.
    EXPECT_EQ(ntohs(l_ts.year), 0x2018);
    EXPECT_EQ(l_ts.month, 0x05);
    EXPECT_EQ(l_ts.day, 0x17);
}

TEST(CoreStreams, MemoryReadStopsAtTheEndUntilASeek)
{
    uint8_t l_bytes[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    UtilMem l_m(l_bytes, sizeof(l_bytes));
    uint8_t l_out[4] = {0xAA, 0xAA, 0xAA, 0xAA};

    // Exactly what remains: all of it, and the end flag stays clear.
    EXPECT_EQ(l_m.read(l_out, 4), 4u);
    EXPECT_FALSE(l_m.eof());
    // From offset 8, two bytes remain, so a four-byte read delivers two and sets the end flag.
    l_m.seek(8, UtilStream::START);
    memset(l_out, 0xAA, sizeof(l_out));
    EXPECT_EQ(l_m.read(l_out, 4), 2u);
    EXPECT_TRUE(l_m.eof());
    EXPECT_EQ(l_out[0], 8);
    EXPECT_EQ(l_out[1], 9);
    EXPECT_EQ(l_out[2], 0xAA) << "bytes beyond the count are not touched";
    // At the end a read returns zero.
    EXPECT_EQ(l_m.read(l_out, 1), 0u);
    // The target 10 + 2 lies past the end and is clamped to the last byte (9). The seek also lets
    // reads proceed again.
    l_m.seek(2, UtilStream::END);
    // A zero-length read returns zero and leaves the position where it is.
    EXPECT_EQ(l_m.read(l_out, 0), 0u);
    EXPECT_EQ(l_m.read(l_out, 1), 1u);
    EXPECT_EQ(l_out[0], 9);

    // Offset 6 plus four bytes ends exactly at the end, which does not set the flag. Only the next
    // read does.
    l_m.seek(6, UtilStream::START);
    EXPECT_EQ(l_m.read(l_out, 4), 4u);
    EXPECT_FALSE(l_m.eof());
    EXPECT_EQ(l_m.read(l_out, 1), 0u);
    EXPECT_TRUE(l_m.eof());
}

TEST(CoreStreams, MemorySeekClampsItsTarget)
{
    uint8_t l_bytes[10] = {};
    struct Case
    {
        uint32_t           from;
        int                pos;
        UtilStream::whence whence;
        uint32_t           expected;
    };
    // Targets below 0 clamp to 0. Exactly the size is allowed (10), and anything beyond becomes
    // size minus one (9). An unknown whence of 3 acts like START. Sums that overflow int still
    // clamp: 2 + 0x7FFFFFFF gives 9, and END plus INT_MIN gives 0.
    const Case l_cases[] = {
        {3, -5, UtilStream::CURRENT, 0}, {3, 4, UtilStream::CURRENT, 7},      {0, 10, UtilStream::START, 10},
        {0, 11, UtilStream::START, 9},   {5, -1, UtilStream::END, 9},         {5, 0, UtilStream::END, 10},
        {5, 3, static_cast<UtilStream::whence>(3), 3},                        {2, 0x7FFFFFFF, UtilStream::CURRENT, 9},
        {2, -0x7FFFFFFF - 1, UtilStream::END, 0},
    };
    for (const Case& c : l_cases)
    {
        UtilMem l_m(l_bytes, sizeof(l_bytes));
        l_m.seek(static_cast<int>(c.from), UtilStream::START);
        EXPECT_EQ(l_m.seek(c.pos, c.whence), c.expected) << c.from << " " << c.pos << " " << c.whence;
    }
    // CURRENT has the value 0, so a zeroed whence means "from here".
    EXPECT_EQ(UtilStream::CURRENT, 0);
    UtilMem l_empty;
    // A stream with no buffer always seeks to 0.
    EXPECT_EQ(l_empty.seek(4, UtilStream::START), 0u);
}

TEST(CoreStreams, GrowingStreamTakesEveryWriteAndKeepsItsExactSize)
{
    UtilMem l_m;
    uint8_t l_a[16];
    uint8_t l_b[8];
    memset(l_a, 'a', sizeof(l_a));
    memset(l_b, 'b', sizeof(l_b));
    EXPECT_EQ(l_m.write(l_a, 16), 16u);
    EXPECT_EQ(l_m.write(l_b, 8), 8u);
    // The size is exactly the bytes written, and writing leaves the position at the end.
    EXPECT_EQ(l_m.size(), 24u);
    EXPECT_EQ(l_m.offset(), 24u);
    // After appending, the position sits at the end, so a read finds nothing until a seek back.
    EXPECT_TRUE(l_m.eof());
    uint8_t l_out[24];
    EXPECT_EQ(l_m.read(l_out, 1), 0u);
    l_m.seek(0, UtilStream::START);
    EXPECT_EQ(l_m.read(l_out, 24), 24u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(l_out), 24), std::string(16, 'a') + std::string(8, 'b'));

    // Many small appends stay exact and keep their contents.
    UtilMem l_big;
    std::string l_expect;
    // Five thousand one-byte writes force repeated growth. Size and contents must still match byte
    // for byte.
    for (int i = 0; i < 5000; ++i)
    {
        char l_c = static_cast<char>('A' + i % 26);
        l_big.write(&l_c, 1);
        l_expect += l_c;
    }
    EXPECT_EQ(l_big.size(), 5000u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(l_big.buffer()), l_big.size()), l_expect);
}

TEST(CoreStreams, GrowingWritePastTheSizeLimitIsRefused)
{
    UtilMem l_m;
    uint8_t l_b[4] = {1, 2, 3, 4};
    ASSERT_EQ(l_m.write(l_b, 4), 4u);
    // The count alone decides: nothing is read from the caller's buffer.
    EXPECT_EQ(l_m.write(l_b, UtilMem::MAX_SIZE), 0u);
    EXPECT_EQ(l_m.write(l_b, 0xFFFFFFFFu), 0u);
    EXPECT_EQ(l_m.size(), 4u);
    // A size refusal is not reported as an allocation failure.
    EXPECT_FALSE(l_m.allocFailed());
    l_m.seek(0, UtilStream::START);
    uint8_t l_out[4];
    EXPECT_EQ(l_m.read(l_out, 4), 4u);
    // The four bytes written before the refusals are intact.
    EXPECT_EQ(memcmp(l_out, l_b, 4), 0);
}

TEST(CoreStreams, FixedStreamStoresWhatFitsAndThenRefuses)
{
    // A fixed-size stream owns four bytes that never grow.
    UtilMem l_m(4);
    uint8_t l_zero[4] = {};
    ASSERT_NE(l_m.buffer(), nullptr);
    EXPECT_EQ(memcmp(l_m.buffer(), l_zero, 4), 0) << "a fixed stream starts zero-filled";
    l_m.seek(2, UtilStream::START);
    uint8_t l_in[5] = {1, 2, 3, 4, 5};
    // From offset 2, only two of the five bytes fit. The size stays 4 and the end flag is set.
    EXPECT_EQ(l_m.write(l_in, 5), 2u);
    EXPECT_EQ(l_m.size(), 4u);
    EXPECT_TRUE(l_m.eof());
    EXPECT_EQ(l_m.write(l_in, 1), 0u);
    EXPECT_EQ(l_m.buffer()[2], 1);
    EXPECT_EQ(l_m.buffer()[3], 2);

    // Fills the buffer with the given byte, rewinds to 0 and clears the end flag.
    l_m.reset('z');
    EXPECT_FALSE(l_m.eof());
    EXPECT_EQ(l_m.offset(), 0u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(l_m.buffer()), 4), "zzzz");
}

TEST(CoreStreams, WrappedBufferIsNeitherClearedNorGrownNorFreed)
{
    // A stack buffer: freeing it or writing past it would be reported by the
    // address sanitizer.
    uint8_t l_buf[4] = {9, 8, 7, 6};
    {
        UtilMem l_m(l_buf, sizeof(l_buf));
        // Wrapping the buffer does not zero it.
        EXPECT_EQ(l_buf[0], 9);
        uint8_t l_in[6] = {1, 1, 1, 1, 1, 1};
        // Writes stop at the wrapped buffer's end: four of six bytes are stored.
        EXPECT_EQ(l_m.write(l_in, 6), 4u);
        EXPECT_EQ(l_m.size(), 4u);
    }
    // The data written through the stream stays in the caller's buffer after the stream is
    // destroyed.
    EXPECT_EQ(l_buf[3], 1);
}

TEST(CoreStreams, AssignmentCopiesOwnedBuffersAndSharesWrappedOnes)
{
    UtilMem l_src;
    l_src.write("abcd", 4);
    UtilMem l_copy;
    // Assigning from an owned buffer makes a separate copy with the same bytes.
    l_copy = l_src;
    EXPECT_EQ(l_copy.size(), 4u);
    EXPECT_NE(l_copy.buffer(), l_src.buffer());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(l_copy.buffer()), 4), "abcd");

    uint8_t l_buf[3] = {1, 2, 3};
    UtilMem l_wrapped(l_buf, 3);
    UtilMem l_shared;
    // Assigning from a wrapped buffer shares the caller's pointer, with no copy made.
    l_shared = l_wrapped;
    EXPECT_EQ(l_shared.buffer(), l_buf);

    // Self-assignment keeps the contents and the size.
    l_copy = l_copy;
    EXPECT_EQ(l_copy.size(), 4u);
}

TEST(CoreStreams, ErrorSlotBlocksTheMemoryStreamUntilTaken)
{
    uint8_t l_buf[4] = {1, 2, 3, 4};
    UtilMem l_m(l_buf, sizeof(l_buf));
    l_m.seek(1, UtilStream::START);
    EXPECT_EQ(l_m.peekLastError(), nullptr);
    VoskEntry* l_entry = new VoskEntry();
    l_m.setLastError(l_entry);
    EXPECT_EQ(l_m.peekLastError(), l_entry);
    uint8_t l_out[2];
    // While an entry is held, reads and writes return 0 and a seek reports the unchanged offset
    // (1).
    EXPECT_EQ(l_m.read(l_out, 2), 0u);
    EXPECT_EQ(l_m.write(l_out, 2), 0u);
    EXPECT_EQ(l_m.seek(3, UtilStream::START), 1u);
    // Hands the entry to the caller, who then owns and deletes it, and empties the slot so the
    // stream works again.
    voskHndl_t l_taken = l_m.getLastError();
    EXPECT_EQ(l_taken, l_entry);
    EXPECT_EQ(l_m.peekLastError(), nullptr);
    EXPECT_EQ(l_m.read(l_out, 2), 2u);
    EXPECT_EQ(l_out[0], 2);
    delete l_taken;

    // The only store the readers make clears the end flag and nothing else.
    l_m.read(l_out, 2);
    EXPECT_TRUE(l_m.eof());
    // Taking from the empty slot yields null, and storing that null clears the end flag set by the
    // short read.
    l_m.setLastError(l_m.getLastError());
    EXPECT_FALSE(l_m.eof());
    // A held entry is deleted with the stream (the leak checker sees it).
    l_m.setLastError(new VoskEntry());
}

TEST(CoreStreams, PrintDumpsTheWholeBuffer)
{
    testutil::TextCapture l_expect;
    uint8_t l_buf[20];
    for (int i = 0; i < 20; ++i)
        l_buf[i] = static_cast<uint8_t>('a' + i);
    // The expected text is the parser's hex dump of all 20 bytes.
    l_expect.parser.PrintHexDump(l_buf, sizeof(l_buf));
    testutil::MemFile l_out;
    UtilMem l_m(l_buf, sizeof(l_buf));
    l_m.seek(5, UtilStream::START);
    // The dump covers the whole buffer no matter the current offset (5).
    l_m.print(l_out.fp());
    EXPECT_EQ(l_out.str(), l_expect.str());
    testutil::MemFile l_none;
    UtilMem().print(l_none.fp());
    // A stream without a buffer prints nothing.
    EXPECT_EQ(l_none.str(), "");
}

// ---- File stream ----------------------------------------------------------

TEST(CoreStreams, FileOpenAddsPlusOnlyToModesWithoutReadOrPlus)
{
    testutil::TempDir l_dir;
    std::string l_path = l_dir.file("f.bin");

    // "w" opens as "w+": what was written can be read back.
    {
        UtilFile l_f(l_path.c_str());
        // "w" has neither 'r' nor '+', so it is opened as "w+" and can be read back.
        l_f.Open("w");
        ASSERT_TRUE(l_f.isOpen());
        EXPECT_EQ(l_f.write("hello", 5), 5u);
        EXPECT_EQ(l_f.seek(0, UtilStream::START), 0u);
        char l_out[5];
        EXPECT_EQ(l_f.read(l_out, 5), 5u);
        EXPECT_EQ(std::string(l_out, 5), "hello");
        EXPECT_EQ(l_f.size(), 5u);
        EXPECT_EQ(l_f.fpos(), 5u) << "size() keeps the position";
    }
    // "r" and "rb" stay read-only.
    for (const char* l_mode : {"r", "rb"})
    {
        UtilFile l_f(l_path.c_str());
        l_f.Open(l_mode);
        ASSERT_TRUE(l_f.isOpen()) << l_mode;
        // A read-only stream refuses writes and returns 0.
        EXPECT_EQ(l_f.write("x", 1), 0u) << l_mode;
        char l_out[8];
        // Eight bytes are asked for, only five exist, and the short read sets the end flag.
        EXPECT_EQ(l_f.read(l_out, 8), 5u) << l_mode;
        EXPECT_TRUE(l_f.eof());
        EXPECT_EQ(l_f.read(l_out, 8), 0u);
        // A successful seek clears the end flag.
        EXPECT_EQ(l_f.seek(1, UtilStream::START), 1u);
        EXPECT_FALSE(l_f.eof());
        EXPECT_EQ(l_f.read(l_out, 8), 4u);
        l_f.Close();
        EXPECT_FALSE(l_f.isOpen());
        EXPECT_TRUE(l_f.eof()) << "a closed stream reports its end";
    }
    // A mode longer than the old limit of seven characters opens as well.
    UtilFile l_long(l_path.c_str());
    // The mode string is passed on whole, however long it is.
    l_long.Open("rbeeeeeeeeeeee");
    EXPECT_TRUE(l_long.isOpen());
}

TEST(CoreStreams, FileThatCannotBeOpenedMovesNothing)
{
    testutil::TempDir l_dir;
    UtilFile l_f(l_dir.file("missing").c_str());
    l_f.Open("r");
    EXPECT_FALSE(l_f.isOpen());
    // The open failure's errno is kept for the caller.
    EXPECT_EQ(l_f.lastErrno(), ENOENT);
    char l_out[4];
    EXPECT_EQ(l_f.read(l_out, 4), 0u);
    EXPECT_EQ(l_f.write("x", 1), 0u);
    // Every operation on the unopened stream returns 0.
    EXPECT_EQ(l_f.seek(2, UtilStream::START), 0u);
    EXPECT_EQ(l_f.size(), 0u);
    EXPECT_EQ(l_f.fpos(), 0u);
    EXPECT_TRUE(l_f.eof());
    l_f.Close();
    EXPECT_FALSE(l_f.exists());
}

TEST(CoreStreams, ExistsLeavesErrnoClear)
{
    testutil::TempDir l_dir;
    errno = 0;
    // Checking a path that does not exist must not leave errno set.
    EXPECT_FALSE(UtilFile::exists(l_dir.file("missing").c_str()));
    EXPECT_EQ(errno, 0);
    // A directory counts as existing.
    EXPECT_TRUE(UtilFile::exists(l_dir.path().c_str()));
    testutil::writeFile(l_dir.file("there"), std::string("x"));
    UtilFile l_f(l_dir.file("there").c_str());
    EXPECT_TRUE(l_f.exists());
    // Renaming the stream's file name changes which path exists() checks.
    l_f.FileName(l_dir.file("gone").c_str());
    EXPECT_FALSE(l_f.exists());
    EXPECT_EQ(errno, 0);
}

TEST(CoreStreams, StreamWrappedAroundAnOpenFileIsNotClosed)
{
    FILE* l_fp = tmpfile();
    ASSERT_NE(l_fp, nullptr);
    {
        // Wrapping an already open FILE* leaves closing it to the caller.
        UtilFile l_f(l_fp);
        EXPECT_TRUE(l_f.isOpen());
        EXPECT_EQ(l_f.write("abc", 3), 3u);
    }
    // Still open: closing it here is the only close.
    EXPECT_EQ(fputc('d', l_fp), 'd');
    // Succeeds only because the stream did not close the FILE.
    EXPECT_EQ(fclose(l_fp), 0);
}

// A C stream that delivers a script of chunks and failures.
struct Script
{
    // An empty text makes the read fail with the paired errno. Otherwise the text is delivered as
    // one chunk.
    std::vector<std::pair<std::string, int>> steps; // text, or an errno when empty
    // Index of the next step. Past the last step, reads report end of file.
    size_t                                   next = 0;
};

// Read callback for fopencookie, with i_cookie being the Script. A chunk longer than i_size is
// cut, and the rest of it is dropped.
ssize_t scriptRead(void* i_cookie, char* o_buf, size_t i_size)
{
    Script& l_s = *static_cast<Script*>(i_cookie);
    if (l_s.next >= l_s.steps.size())
        return 0;
    auto l_step = l_s.steps[l_s.next++];
    if (l_step.first.empty())
    {
        errno = l_step.second;
        // Returning -1 with errno set is how a cookie read reports a failure to stdio.
        return -1;
    }
    size_t l_n = std::min(i_size, l_step.first.size());
    memcpy(o_buf, l_step.first.data(), l_n);
    return static_cast<ssize_t>(l_n);
}

FILE* scriptFile(Script& i_script)
{
    // Only a read callback is given, so the FILE is used for reading alone.
    cookie_io_functions_t l_io = {scriptRead, nullptr, nullptr, nullptr};
    return fopencookie(&i_script, "r", l_io);
}

TEST(CoreStreams, FileReadRetriesAnInterruptedReadAndStopsAtOtherErrors)
{
    Script l_intr;
    // An interrupted read between two chunks must be retried.
    l_intr.steps = {{"ABC", 0}, {"", EINTR}, {"DEF", 0}};
    FILE* l_fp = scriptFile(l_intr);
    {
        UtilFile l_f(l_fp);
        char l_out[6];
        // The retry after EINTR joins both chunks into six bytes and leaves no error recorded.
        EXPECT_EQ(l_f.read(l_out, 6), 6u);
        EXPECT_EQ(std::string(l_out, 6), "ABCDEF");
        EXPECT_EQ(l_f.lastErrno(), 0);
    }
    fclose(l_fp);

    Script l_io;
    l_io.steps = {{"ABC", 0}, {"", EIO}, {"DEF", 0}};
    l_fp = scriptFile(l_io);
    {
        UtilFile l_f(l_fp);
        char l_out[6];
        // EIO stops the read after the first chunk, without setting the end flag, and the errno is
        // kept.
        EXPECT_EQ(l_f.read(l_out, 6), 3u);
        EXPECT_FALSE(l_f.eof());
        EXPECT_EQ(l_f.lastErrno(), EIO);
    }
    // The wrapping stream never closed the FILE, so it is closed here.
    fclose(l_fp);
}

} // namespace
