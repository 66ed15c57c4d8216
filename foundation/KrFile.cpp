/*
 * Prints a file by its name alone, without its folder.
 */
#include "foundation/KrFile.h"

std::ostream& operator<<(std::ostream& out, const KrFile& file)
{
    return out << "a KrFile (" << file.name() << ")";
}
