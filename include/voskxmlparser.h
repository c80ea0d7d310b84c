#ifndef VOSKXMLPARSER_H
#define VOSKXMLPARSER_H
// XML formatter: one log as one XML document. Headings open nested elements,
// labelled values become "Property" elements, and dividers, blank lines and
// hex dumps are left out.

#include <stack>
#include <string>
#include <voskusrparser.h>

extern const char* PEL_HISTORY;
extern const char* PEL_HDR;
extern const char* DEF_STR_UNDEFINED;
extern const char* DEF_STR_ERROR;

class VoskXmlParser : public VoskUsrParser
{
  public:
    typedef std::stack<std::string> stack_t;

    VoskXmlParser(FILE* i_stream, voskHndl_t i_parent);
    ~VoskXmlParser() override;

    void StartXMLfile();
    void EndXMLfile();

    using VoskParser::PrintHeading;

    void Begin(const char* i_Fmt, ...) override;
    void End() override;
    void PrintDivider() override;
    void PrintBlank() override;
    void PrintHeading(const char* i_centered) override;
    void PrintString(const char* i_label, const char* i_string) override;
    void PrintNumber(const char* i_label, const char* i_fmt, uint32_t i_value) override;
    void PrintNumberUint64(const char* i_label, const char* i_fmt, uint64_t i_value) override;
    void PrintBool(const char* i_label, bool i_bool) override;
    void PrintFlag(const char* i_label, uint32_t i_value, uint32_t i_flag) override;
    void PrintSectionEnd(bool i_oneOnly) override;
    void PrintUnknown(const char* i_label, uint32_t i_value, uint8_t i_width) override;
    void PrintHexDump(const void* i_data, uint32_t i_len) override;
    void PrintTimeStamp(const char* i_Label, const BCD_time8_t& i_ts) override;
    void PrintFloatNumber(const char* i_label, const char* i_fmt, float i_value) override;
    void PrintActions(uint16_t i_actions) override;
    void PrintHexWords(const uint32_t* i_words) override;
    void PrintAsciiString(const char* i_val) override;
    void PrintActionStatus(bool i_pelloack, uint8_t i_state, bool i_brelack) override;

    void PrintFailingSubSystem(uint8_t i_val);

    /// Element or property name made of the label's letters and digits.
    std::string makeCleanXmlLabel(const char* i_label, bool i_isElement) const;
    /// Attribute value with the XML special characters replaced by entities;
    /// bytes XML does not allow and broken UTF-8 sequences become "?".
    std::string makeValidStringValue(const char* i_value) const;
    /// The same escaping without the "UNDEFINED" of an empty value: numbers
    /// and flag texts are written as they were formatted.
    static std::string escapeValue(const char* i_value);
    bool isValidChar(char& io_c) const;

  protected:
    const char* ListContinuationLabel(const char* i_label) const override { return i_label; }

  private:
    void appendCleanXmlLabel(std::string& io_out, const char* i_label, bool i_isElement) const;
    static void appendEscaped(std::string& io_out, const char* i_value);
    /// The line of a property up to its value, which the caller appends.
    std::string& beginProperty(const char* i_label, const char* i_attr);
    void endProperty();
    void property(const char* i_label, const char* i_attr, const char* i_value);
    void escapedProperty(const char* i_label, const char* i_attr, const char* i_value);
    void put(const std::string& i_text);

    stack_t iv_stack;
    std::string iv_line;
};

#endif
