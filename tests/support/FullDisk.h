#pragma once

#include <QString>
#include <QTemporaryDir>

// A folder whose file system runs out of space on demand. Where the test may
// mount one, it is a small tmpfs of its own, filled to the last byte by
// `fill()`; elsewhere an ordinary folder, and `fill()` lowers the process's
// file-size limit to nothing, so that every write that would grow a file
// fails as a full disk's would (with EFBIG rather than ENOSPC).
class FullDisk
{
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    bool isValid() const { return !m_folder.isEmpty(); }
    // Whether a real file system of its own was mounted.
    bool isMounted() const { return m_mounted; }
    QString folder() const { return m_folder; }

    // No write in the folder finds room while the returned value lives.
    class Full
    {
    public:
        explicit Full(FullDisk &disk);
        ~Full();
        Full(const Full &) = delete;
        Full &operator=(const Full &) = delete;

    private:
        FullDisk &m_disk;
    };
    [[nodiscard]] Full fill() { return Full(*this); }

private:
    void makeFull();
    void makeRoom();

    QTemporaryDir m_mountPoint;
    QString m_folder;
    bool m_mounted = false;
    QString m_filler;
};
