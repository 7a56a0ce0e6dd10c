#include "FuzzEntry.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace {
QByteArray family;
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Image plug-ins and time zones want an application object.
    static QCoreApplication app(*argc, *argv);
    // One program, one reader family per run, named by scripts/fuzz.
    family = qgetenv("ORVANTA_FUZZ_FAMILY");
    const std::uint8_t nothing = 0;
    if (!orvanta::fuzz::readFamily(family.constData(), &nothing, 0)) {
        std::fprintf(stderr, "fuzz: set ORVANTA_FUZZ_FAMILY to one of: %s\n",
                     qPrintable(orvanta::fuzz::familyNames().join(QLatin1Char(' '))));
        std::exit(2);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    orvanta::fuzz::readFamily(family.constData(), data, size);
    return 0;
}
