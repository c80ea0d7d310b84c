// The host firmware's symbol table.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <symbols.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

/// Longest piece of a line judged as one line; the rest of a longer line is
/// judged as a line of its own.
const size_t PIECE_MAX = 1022;
/// Fields 0 to 4 are used; a name is cut at the next comma.
const int FIELDS_USED = 5;

char* trim(char* s)
{
    size_t l_len = strlen(s);
    while (l_len > 0 && (s[l_len - 1] == ' ' || s[l_len - 1] == '\n' || s[l_len - 1] == '\r' || s[l_len - 1] == '\t'))
        s[--l_len] = '\0';
    return s;
}

/// Hexadecimal number after optional white space and an optional "0x"; no
/// digits give 0, and a number too large for 64 bits gives the largest value.
uint64_t parseHex(const char* s)
{
    while (*s == ' ' || (*s >= '\t' && *s <= '\r'))
        ++s;
    if (s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
        s += 2;
    uint64_t l_value = 0;
    for (;; ++s)
    {
        int l_digit;
        if (*s >= '0' && *s <= '9')
            l_digit = *s - '0';
        else if (*s >= 'a' && *s <= 'f')
            l_digit = *s - 'a' + 10;
        else if (*s >= 'A' && *s <= 'F')
            l_digit = *s - 'A' + 10;
        else
            break;
        l_value = (l_value >> 60) ? UINT64_MAX : (l_value << 4) | static_cast<uint64_t>(l_digit);
    }
    return l_value;
}

/// The symbol of one line, or null when the line is no valid symbol line.
qvSymbol* symbolOfLine(char* io_line)
{
    if (io_line[0] != 'F')
        return nullptr;

    // Runs of commas separate fields without making empty ones.
    char* l_fields[FIELDS_USED] = {};
    int   l_count = 0;
    char* p = io_line;
    while (l_count < FIELDS_USED)
    {
        while (*p == ',')
            ++p;
        if (!*p)
            break;
        l_fields[l_count++] = p;
        while (*p && *p != ',')
            ++p;
        if (*p)
            *p++ = '\0';
    }

    qvSymbol* l_sym = new qvSymbol();
    l_sym->setType(static_cast<unsigned char>(l_fields[0][0]));
    if (l_fields[1])
        l_sym->setAddress(l_fields[1]);
    if (l_fields[3])
        l_sym->setLength(l_fields[3]);
    if (l_fields[4])
        l_sym->setSymbolName(l_fields[4]);
    if (!l_sym->isValid())
    {
        delete l_sym;
        return nullptr;
    }
    return l_sym;
}

} // namespace

qvSymbol::qvSymbol() : iv_Address(0), iv_Length(0), iv_pszName(nullptr), iv_Type(0), iv_validationBits(0) {}

qvSymbol::~qvSymbol()
{
    free(iv_pszName);
}

void qvSymbol::setAddress(const char* i_pszAddress)
{
    iv_Address = parseHex(i_pszAddress);
    iv_validationBits |= VALID_ADDRESS;
}

void qvSymbol::setLength(const char* i_pszLength)
{
    iv_Length = parseHex(i_pszLength);
    iv_validationBits |= VALID_LENGTH;
}

void qvSymbol::setType(int i_type)
{
    iv_Type = i_type;
    iv_validationBits |= VALID_TYPE;
}

void qvSymbol::setSymbolName(char* i_pszName)
{
    trim(i_pszName);
    free(iv_pszName);
    iv_pszName = strdup(i_pszName);
    if (iv_pszName && *iv_pszName)
        iv_validationBits |= VALID_NAME;
}

bool qvSymbol::isValid() const
{
    return iv_validationBits == VALID_ALL;
}

qvSymbolTable::qvSymbolTable() : iv_fPopulated(false), iv_pFileName(nullptr) {}

qvSymbolTable::~qvSymbolTable()
{
    clear();
}

void qvSymbolTable::clear()
{
    for (qvSymbol* l_sym : iv_vecSymbols)
        delete l_sym;
    iv_vecSymbols.clear();
    iv_fPopulated = false;
    free(iv_pFileName);
    iv_pFileName = nullptr;
}

int qvSymbolTable::readSymbols(const char* i_filename)
{
    clear();
    if (!i_filename)
        return 2;

    // Only a regular file is read: opening without blocking keeps a pipe
    // without a writer from hanging the tool, and a device is never read.
    int l_fd = open(i_filename, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (l_fd < 0)
        return 2;
    struct stat l_st;
    if (fstat(l_fd, &l_st) != 0 || !S_ISREG(l_st.st_mode))
    {
        close(l_fd);
        return 2;
    }
    FILE* l_file = fdopen(l_fd, "r");
    if (!l_file)
    {
        close(l_fd);
        return 2;
    }

    iv_pFileName = strdup(i_filename);
    // The size at opening bounds the read: a file that grows meanwhile cannot
    // keep the reader going.
    int l_rc = populateSymbolVector(l_file, static_cast<uint64_t>(l_st.st_size));
    fclose(l_file);
    if (l_rc != 0)
    {
        clear();
        return 2;
    }
    return 0;
}

int qvSymbolTable::populateSymbolVector(FILE* i_file, uint64_t i_limit)
{
    char     l_piece[PIECE_MAX + 1];
    size_t   l_len = 0;
    char     l_block[8192];
    uint64_t l_left = i_limit;
    bool     l_full = false;

    auto l_judge = [&]() {
        l_piece[l_len] = '\0';
        l_len = 0;
        if (qvSymbol* l_sym = symbolOfLine(l_piece))
            iv_vecSymbols.push_back(l_sym);
        l_full = iv_vecSymbols.size() >= MAX_SYMBOLS;
    };

    while (l_left > 0 && !l_full)
    {
        size_t l_got = fread(l_block, 1, l_left < sizeof(l_block) ? l_left : sizeof(l_block), i_file);
        if (l_got == 0)
            break;
        l_left -= l_got;
        for (size_t i = 0; i < l_got && !l_full; ++i)
        {
            l_piece[l_len++] = l_block[i];
            if (l_block[i] == '\n' || l_len == PIECE_MAX)
                l_judge();
        }
    }
    if (ferror(i_file))
    {
        clear();
        return 2;
    }
    if (l_len > 0 && !l_full)
        l_judge();

    std::stable_sort(iv_vecSymbols.begin(), iv_vecSymbols.end(),
                     [](const qvSymbol* a, const qvSymbol* b) { return a->iv_Address < b->iv_Address; });
    iv_fPopulated = true;
    return 0;
}

int qvSymbolTable::locateSymbol(uint64_t i_address, int& o_index)
{
    int l_count = static_cast<int>(iv_vecSymbols.size());
    if (l_count == 0)
        return -1;
    if (l_count == 1)
        return 1;

    int l_bot = 0;
    int l_top = l_count - 1;
    int l_mid = 0;
    while (l_top >= l_bot)
    {
        l_mid = (l_top + l_bot) / 2;
        uint64_t l_start = iv_vecSymbols[l_mid]->iv_Address;
        if (i_address > l_start)
            l_bot = l_mid + 1;
        else if (i_address < l_start)
            l_top = l_mid - 1;
        else
        {
            o_index = l_mid;
            return 0;
        }
    }

    // The window holds the last symbol starting below the address and the
    // one before it. The distance from the start is compared with the length
    // so that a symbol ending at the top of the address space still matches.
    for (int i = std::max(l_mid - 2, 0); i <= l_mid; ++i)
    {
        const qvSymbol* l_sym = iv_vecSymbols[i];
        if (l_sym->iv_Address <= i_address && i_address - l_sym->iv_Address < l_sym->iv_Length)
        {
            o_index = i;
            return 1;
        }
    }
    return -1;
}

char* qvSymbolTable::nearestSymbol(uint64_t i_address)
{
    int l_index = 0;
    if (locateSymbol(i_address, l_index) == -1)
        return nullptr;
    return iv_vecSymbols[l_index]->iv_pszName;
}
