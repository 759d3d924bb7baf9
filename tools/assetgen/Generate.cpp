#include "Generate.h"

#include "Cursor.h"
#include "Pages.h"
#include "Pictures.h"

namespace assetgen {

void generateAll(const Options& options)
{
    writePages(options); // first: a missing text should stop the run before anything is written
    writePictures(options);
    writeCursors(options);
}

} // namespace assetgen
