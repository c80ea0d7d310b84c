#ifndef VOSKUDTARGET_H
#define VOSKUDTARGET_H
// Entity paths and the target records of the error-log component.

#include <cstddef>
#include <cstdint>
#include <utilbufreader.h>
#include <voskuserdetails.h>

namespace ERRORLOG
{

/// Bytes of the longest entity-path text and its terminator: "Physical:" and
/// 15 elements "/POWER_SEQUENCER255".
constexpr size_t VOSKUD_ENTITY_PATH_TEXT_SIZE = 295;

/// Writes the text of the entity path at i_ptr (e.g. Physical:/Sys0/Node0/Proc1)
/// into o_ptr, terminated, and returns the first byte after the path
/// (i_ptr + 1 + 2n). The caller makes sure that all 1 + 2n bytes of the path
/// are data and that o_ptr holds VOSKUD_ENTITY_PATH_TEXT_SIZE bytes.
const uint8_t* voskud_parse_entity_path(const uint8_t* i_ptr, char* o_ptr);

/// Takes the entity path at the reader's position and writes its text. False,
/// with nothing consumed, when the path does not lie whole within the data.
bool voskudTakeEntityPath(UtilBufReader& io_reader, char (&o_text)[VOSKUD_ENTITY_PATH_TEXT_SIZE]);

/// Target section: targets with HUID, class, type, model and up to two entity
/// paths, label items naming the targets after them, and sentinel items
/// standing for the master processor chip.
class VoskUserDetailsParserTarget : public VoskUserDetailsParser
{
  public:
    VoskUserDetailsParserTarget() {}
    virtual ~VoskUserDetailsParserTarget() {}

    virtual void parse(voskver_t i_version, VoskUsrParser& i_parser, void* i_pBuffer,
                       const uint32_t i_buflen) const override;

  private:
    VoskUserDetailsParserTarget(const VoskUserDetailsParserTarget&);
    VoskUserDetailsParserTarget& operator=(const VoskUserDetailsParserTarget&);
};

} // namespace ERRORLOG

#endif
