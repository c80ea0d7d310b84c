#ifndef SYMBOLS_H
#define SYMBOLS_H
// The host firmware's symbol table, read from its text symbol file, for naming
// the code addresses of back-traces.
//
// Symbol lines begin with 'F' and hold comma-separated fields: kind, start
// address (hex), an ignored field, length (hex) and name. Every other line is
// skipped.

#include <cstdint>
#include <cstdio>
#include <vector>

/// One symbol of the symbol file.
class qvSymbol
{
  public:
    qvSymbol();
    ~qvSymbol();

    void setAddress(const char* i_pszAddress);
    void setLength(const char* i_pszLength);
    void setType(int i_type);
    /// Trims the name in place and keeps a copy; an empty name does not count.
    void setSymbolName(char* i_pszName);
    /// True when type, address, length and a non-empty name were all set.
    bool isValid() const;

    uint64_t iv_Address;
    uint64_t iv_Length;
    char*    iv_pszName;
    int      iv_Type;

  private:
    enum
    {
        VALID_ADDRESS = 1,
        VALID_LENGTH = 2,
        VALID_NAME = 4,
        VALID_TYPE = 8,
        VALID_ALL = 15,
    };

    int iv_validationBits;

    qvSymbol(const qvSymbol&);
    qvSymbol& operator=(const qvSymbol&);
};

/// The valid symbols of one symbol file, by ascending start address.
class qvSymbolTable
{
  public:
    /// At most this many symbols are kept; the rest of a larger file is not read.
    static constexpr size_t MAX_SYMBOLS = size_t(1) << 20;

    qvSymbolTable();
    ~qvSymbolTable();

    /// Replaces the table by the symbols of the file. 0 when the file was
    /// read (even without a valid line), 2 when it is not a regular file that
    /// can be opened for reading, or when reading it fails.
    int readSymbols(const char* i_filename);

    /// The name of the symbol at or around the address (owned by the table),
    /// or null.
    char* nearestSymbol(uint64_t i_address);

  private:
    friend struct qvSymbolTableTestAccess;

    /// Reads at most i_limit bytes of the open file into the table, sorted.
    /// 2 when a read fails (the table is then left empty), else 0.
    int populateSymbolVector(FILE* i_file, uint64_t i_limit);
    /// 0: a symbol starts at the address; 1: a symbol of the search window
    /// holds it, or the table has one symbol (o_index untouched); -1: none.
    int locateSymbol(uint64_t i_address, int& o_index);
    void clear();

    bool                   iv_fPopulated;
    char*                  iv_pFileName;
    std::vector<qvSymbol*> iv_vecSymbols;

    qvSymbolTable(const qvSymbolTable&);
    qvSymbolTable& operator=(const qvSymbolTable&);
};

#endif
