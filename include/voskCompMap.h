#ifndef VOSKCOMPMAP_H
#define VOSKCOMPMAP_H
// Component names: the service processor's mnemonics and the host firmware's
// component names.

#include <voskutility.h>

namespace vosk
{
extern const HashItem<> CompTable[];
extern const int CompTableSz;
extern const HashItem<> CompQVTable[];
extern const int CompQVTableSz;
} // namespace vosk

#endif
