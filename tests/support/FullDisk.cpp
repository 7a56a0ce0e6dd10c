/*
 * Mounts a small tmpfs in a temporary folder where the process may, and otherwise falls back to
 * the file-size limit. Full calls makeFull when it is made and makeRoom when it is destroyed.
 * Without a mount, these save and restore the SIGXFSZ handler and RLIMIT_FSIZE in file-scope
 * variables, so each makeRoom restores what the latest makeFull saved.
 */
#include "FullDisk.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {
rlimit savedLimit;
void (*savedHandler)(int) = SIG_DFL;
} // namespace

FullDisk::FullDisk()
{
    if (!m_mountPoint.isValid())
        return;
    const QByteArray point = QFile::encodeName(m_mountPoint.path());
    // When the mount fails, m_mounted stays false and the folder lives on the ordinary file
    // system.
    m_mounted = ::mount("tmpfs", point.constData(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC,
                        "size=512k,mode=0700") == 0;
    m_folder = m_mountPoint.path() + QStringLiteral("/disk");
    if (!QDir().mkpath(m_folder))
        m_folder.clear();
    m_filler = m_mountPoint.path() + QStringLiteral("/filler");
}

FullDisk::~FullDisk()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(m_mountPoint.path()).constData(), MNT_DETACH);
}

void FullDisk::makeFull()
{
    if (!m_mounted) {
        // A write past the limit raises SIGXFSZ, which would end the process.
        savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &savedLimit);
        rlimit none = savedLimit;
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
        return;
    }
    const int fd = ::open(QFile::encodeName(m_filler).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    // Pages first, then the last bytes one at a time.
    const QByteArray block(4096, 'x');
    // The chunk halves after each short write, going 4096, 2048 and down to 1, then stops at 0, so
    // free space smaller than a page is filled too.
    for (qsizetype size = block.size(); size > 0; size /= 2) {
        while (::write(fd, block.constData(), size_t(size)) == size) {
        }
    }
    ::close(fd);
}

void FullDisk::makeRoom()
{
    if (!m_mounted) {
        ::setrlimit(RLIMIT_FSIZE, &savedLimit);
        std::signal(SIGXFSZ, savedHandler);
        return;
    }
    QFile::remove(m_filler);
}

FullDisk::Full::Full(FullDisk &disk)
    : m_disk(disk)
{
    m_disk.makeFull();
}

FullDisk::Full::~Full()
{
    m_disk.makeRoom();
}
