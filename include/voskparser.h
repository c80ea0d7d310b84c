#ifndef VOSKPARSER_H
#define VOSKPARSER_H
// Abstract output formatter. Everything the tool shows about a log goes
// through the virtual print operations below, so the same printing code yields
// boxed text or XML depending on the formatter it is handed.

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>
#include <voskmsgs.h>
#include <vosktypes.h>
#include <voskutility.h>

class VoskParser
{
  public:
    typedef vosk::HashItem<uint32_t, const char*>     HashItem;
    typedef vosk::HashFlagItem<uint32_t, const char*> HashFlagItem;

    VoskParser(FILE* i_stream, voskHndl_t i_parent);
    virtual ~VoskParser();

    void setParent(voskHndl_t i_val) { iv_Parent = i_val; }
    voskHndl_t Parent() const { return iv_Parent; }
    FILE* Stream() const { return iv_Stream; }

    // ---- The printing contract -------------------------------------------
    virtual void Begin(const char* i_Fmt, ...) = 0;
    virtual void End() = 0;
    virtual void PrintDivider() = 0;
    virtual void PrintBlank() = 0;
    virtual void PrintHeading(const char* i_centered) = 0;
    virtual void PrintString(const char* i_label, const char* i_string) = 0;
    virtual void PrintNumber(const char* i_label, const char* i_fmt, uint32_t i_value);
    virtual void PrintNumberUint64(const char* i_label, const char* i_fmt, uint64_t i_value);
    virtual void PrintBool(const char* i_label, bool i_bool);
    virtual void PrintFlag(const char* i_label, uint32_t i_value, uint32_t i_flag);
    virtual void PrintSectionEnd(bool i_oneOnly);
    virtual void PrintUnknown(const char* i_label, uint32_t i_value, uint8_t i_width);
    virtual void PrintHexDump(const void* i_data, uint32_t i_len) = 0;
    virtual void PrintTimeStamp(const char* i_Label, const BCD_time8_t& i_ts);
    virtual void PrintFloatNumber(const char* i_label, const char* i_fmt, float i_value);
    virtual void PrintActions(uint16_t i_actions);
    virtual void PrintHexWords(const uint32_t* i_words) = 0;
    virtual void PrintAsciiString(const char* i_val);
    virtual void PrintActionStatus(bool i_pelloack, uint8_t i_state, bool i_brelack);

    // ---- Helpers that print through the contract ---------------------------
    const char* LoadMsg(const char* i_MsgId) const { return i_MsgId; }
    void PrintHeading(const char* i_Fmt, va_list i_ap);

    template <class K, class V>
    void PrintTableItem(K i_Key, const vosk::HashItem<K, V>* i_Table, int i_Sz)
    {
        if (i_Sz < 1)
            return;
        PrintTableItem(i_Key, i_Table[0].iv_Val, i_Table + 1, i_Sz - 1);
    }

    template <class K, class V>
    void PrintTableItem(K i_Key, const char* i_Label, const vosk::HashItem<K, V>* i_Table, int i_Sz)
    {
        const vosk::HashItem<K, V>* l_row = vosk::TableLookup(i_Key, i_Table, i_Sz);
        if (l_row)
            PrintString(LoadMsg(i_Label), LoadMsg(l_row->iv_Val));
        else if (i_Label)
            PrintUnknown(LoadMsg(i_Label), static_cast<uint32_t>(i_Key), 8);
    }

    /// Every flag of the table set in the key; row 0 is the label.
    template <class K, class V>
    void PrintList(K i_Key, const vosk::HashFlagItem<K, V>* i_Table, int i_Sz)
    {
        if (i_Sz < 1)
            return;
        const char* l_label = LoadMsg(i_Table[0].iv_Val);
        const char* l_next = l_label;
        bool l_any = false;
        for (int i = 1; i < i_Sz; ++i)
        {
            if (i_Table[i].iv_Key & i_Key)
            {
                PrintString(l_next, LoadMsg(i_Table[i].iv_Val));
                l_next = ListContinuationLabel(l_label);
                l_any = true;
            }
        }
        if (!l_any)
            PrintString(l_label, LoadMsg(VOSK_MSG_NONE_DECLARED));
    }

    void PrintSeverity(uint8_t i_val);
    void PrintEventType(uint8_t i_val);
    void PrintFailingSubSystem(uint8_t i_val);
    void PrintCalloutPriority(uint32_t i_priority);
    void PrintTermState(uint32_t i_val);
    void PrintClockState(uint32_t i_val);
    const char* LookUpState(uint8_t i_val) const;
    const char* LookUpSeverity(uint8_t i_sev) const;
    void PrintProcNumber(const char* i_val);

    // Single fields of the machine-type record.
    void PrintMachineType(const char* i_val);
    void PrintSerialNumber(const char* i_val);

    // Single fields of a reference code.
    void PrintSrcVersion(uint8_t i_val);
    void PrintVirtualSRCbit(bool i_val);
    void PrintTavoSEbit(bool i_val);
    void PrintHypDumpBit(bool i_val);
    void PrintSpcnFault(bool i_val);
    void PrintSourceZorv(const char* i_val);
    void PrintSysBackPlane(uint16_t i_val);
    void PrintSrcErrorCount(uint8_t i_val);
    void PrintModId(uint8_t i_val);
    void PrintHexWordCnt(uint32_t i_val);

    // Callout section, callouts and their substructures.
    void PrintAddSections(uint32_t i_value, uint32_t i_mask);
    void PrintCalloutCnt(uint16_t i_val);
    void PrintLocCode(const char* i_val);
    void PrintPartNumber(const char* i_val);
    void PrintCCIN(const char* i_val);
    void PrintPCEname(const char* i_val);

    // Acknowledgement marks and action state.
    void PrintPelloAckFlag(bool i_val);
    void PrintBrelAckFlag(bool i_val);
    void PrintPELState(uint8_t i_val);

    void PrintMruId(uint32_t i_val);
    void PrintMru(const char* i_val);
    static float HandleFloatNumber(float i_val);

  protected:
    /// Label of the second and further rows of a flag list: the text formatter
    /// shows them as continuation lines, the XML formatter under the list's name.
    virtual const char* ListContinuationLabel(const char*) const { return nullptr; }

    voskHndl_t iv_Parent;
    FILE*      iv_Stream;
};

namespace vosk
{
/// Formats one value with a caller's printf format that holds exactly one
/// conversion. The value is passed as that conversion expects: a conversion
/// without length modifier gets the low 32 bits, one with l, ll, j, z or t the
/// whole 64-bit value, a floating conversion the value as a double. A format
/// that is not of this shape is written as it stands, without conversion.
std::string FormatValue(const char* i_fmt, uint64_t i_value, bool i_isFloat = false, double i_float = 0.0);
} // namespace vosk

#endif
