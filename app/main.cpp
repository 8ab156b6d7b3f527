#include "app/application.h"

int main(int argc, char *argv[])
{
    return kanameda::runApplication(argc, argv);
}
