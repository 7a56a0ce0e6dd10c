#include "FuzzEntry.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// Every input the fuzzer ever found interesting is fed to the readers again
// on each run, so a fault once fixed stays fixed. A broken rule aborts the
// program, with the rule and the input's name in the log.
TEST(FuzzCorpus, EveryCommittedInputPassesEveryReader)
{
    const QDir corpus(QStringLiteral(ORVANTA_FUZZ_CORPUS_DIR));
    const QStringList names = corpus.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(names.isEmpty());
    for (const QString &name : names) {
        QFile file(corpus.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = file.readAll();
        std::fprintf(stderr, "replaying %s\n", qPrintable(name));
        orvanta::fuzz::readEverything(reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                                      std::size_t(bytes.size()));
    }
}
