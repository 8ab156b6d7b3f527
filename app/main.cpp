#include "app/application.h"
#include "catalogue/file_replace.h"

int main(int argc, char *argv[])
{
    // Before anything is written: a write past the file-size limit must fail and be reported, not
    // end the program.
    kanameda::file_replace::ignoreFileSizeSignal();
    return kanameda::runApplication(argc, argv);
}
