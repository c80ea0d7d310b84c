#ifndef VOSKUSRPARSER_H
#define VOSKUSRPARSER_H
// Boxed-text formatter: every line is exactly 80 characters, a bar in the first
// and the last column and 78 columns of content between them.

#include <voskparser.h>

class VoskUsrParser : public VoskParser
{
  public:
    /// Columns between the two bars.
    static constexpr int LINE_WIDTH = 78;

    VoskUsrParser(FILE* i_stream, voskHndl_t i_parent);
    ~VoskUsrParser() override;

    using VoskParser::PrintHeading;

    void Begin(const char* i_Fmt, ...) override;
    void End() override;
    void PrintDivider() override;
    void PrintBlank() override;
    void PrintHeading(const char* i_centered) override;
    void PrintString(const char* i_label, const char* i_string) override;
    void PrintNumber(const char* i_label, const char* i_fmt, uint32_t i_value) override;
    void PrintNumberUint64(const char* i_label, const char* i_fmt, uint64_t i_value) override;
    void PrintHexDump(const void* i_data, uint32_t i_len) override;
    void PrintHexWords(const uint32_t* i_words) override;

  private:
    void writeLine(const char* i_line, size_t i_len);
};

#endif
