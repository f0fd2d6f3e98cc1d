#include "tools/common/ReadOnlyData.h"

#include "tools/common/Termination.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kStamp = QStringLiteral("stamp");
const QString kOriginals = QStringLiteral("originals");
const QString kPart = QStringLiteral(".part");

/// Bytes copied between two looks for a termination request.
constexpr std::size_t kChunkBytes = std::size_t{16} << 20;

QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

QString SystemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

/// The folder that keeps the copies of every set of originals; empty when
/// the system names no cache folder.
QString CacheRoot()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return base.isEmpty() ? QString() : base + QStringLiteral("/Quintara/data-copies");
}

/// One line of a stamp: the original's path, size, time of last change (to
/// the nanosecond) and file identity (device and inode, which a file put in
/// its place by a rename does not share); empty when it cannot be read.
QString StampLine(const QString& original)
{
    struct stat st {};
    if (::stat(Native(original).constData(), &st) != 0)
        return {};
    return QStringLiteral("%1\t%2\t%3.%4\t%5:%6\n")
        .arg(original)
        .arg(static_cast<qint64>(st.st_size))
        .arg(static_cast<qint64>(st.st_mtim.tv_sec))
        .arg(static_cast<qint64>(st.st_mtim.tv_nsec), 9, 10, QLatin1Char('0'))
        .arg(static_cast<quint64>(st.st_dev))
        .arg(static_cast<quint64>(st.st_ino));
}

/// Replaces the file by a rename, without waiting for the disk: a stamp
/// lost to a power failure only costs a copy.
bool WriteQuickly(const QString& path, const QByteArray& data)
{
    QFile part(path + kPart);
    if (!part.open(QIODevice::WriteOnly | QIODevice::Truncate) || part.write(data) != data.size())
        return false;
    part.close();
    return ::rename(Native(part.fileName()).constData(), Native(path).constData()) == 0;
}

/// Copies source into target (made, or emptied, for its owner alone) and
/// waits until the copy is on the disk; stops between two chunks when a
/// termination request arrived. False with a message; the target may then
/// hold a part of the data.
bool CopyData(const QString& source, const QString& target, QString& error)
{
    const int in = ::open(Native(source).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        error = QStringLiteral("%1: cannot be read: %2").arg(source, SystemError());
        return false;
    }
    const int out = ::open(Native(target).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0) {
        error = QStringLiteral("%1: cannot be written: %2").arg(target, SystemError());
        ::close(in);
        return false;
    }
    // The engine opens its databases for writing, whatever the original's
    // permissions were.
    ::fchmod(out, S_IRUSR | S_IWUSR);
    bool inKernel = true;  // copy_file_range, until the file systems refuse it
    std::vector<char> buffer;
    bool ok = true;
    for (;;) {
        if (PendingTerminationSignal() != 0) {
            error = QStringLiteral("interrupted");
            ok = false;
            break;
        }
        ssize_t n = 0;
        if (inKernel) {
            n = ::copy_file_range(in, nullptr, out, nullptr, kChunkBytes, 0);
            if (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
                inKernel = false;  // both offsets stand where the copy got to
                continue;
            }
        } else {
            buffer.resize(std::size_t{1} << 20);
            n = ::read(in, buffer.data(), buffer.size());
            for (ssize_t done = 0; n > 0 && done < n;) {
                const ssize_t w = ::write(out, buffer.data() + done, static_cast<std::size_t>(n - done));
                if (w < 0 && errno != EINTR) {
                    n = -1;
                    break;
                }
                done += w > 0 ? w : 0;
            }
        }
        if (n == 0)
            break;
        if (n < 0 && errno != EINTR) {
            error = QStringLiteral("%1: cannot be copied to be read: %2").arg(source, SystemError());
            ok = false;
            break;
        }
    }
    // A copy renamed into place before its data reached the disk could
    // stand there empty after a power failure.
    if (ok && ::fdatasync(out) != 0) {
        error = QStringLiteral("%1: cannot be written: %2").arg(target, SystemError());
        ok = false;
    }
    if (::close(out) != 0 && ok) {
        error = QStringLiteral("%1: cannot be written: %2").arg(target, SystemError());
        ok = false;
    }
    ::close(in);
    return ok;
}

/// Shuts the embedded database engine down when this process loaded it
/// (Qt's Firebird driver loads the client library, which holds the
/// engine). The engine keeps a database file open, and locked against
/// every other process, after its last connection closed, until it shuts
/// down; by itself it does so only as the process ends, after its slot was
/// given back.
void ShutDownDatabaseEngine()
{
    void* client = ::dlopen("libfbclient.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (client == nullptr)
        return;
    // fb_shutdown(timeout in ms, 0 for none; reason fb_shutrsn_app_stopped)
    // of the client library's ibase.h.
    using tShutdown = int (*)(unsigned int, int);
    constexpr int kApplicationStopped = -3;
    if (const auto shutdown = reinterpret_cast<tShutdown>(::dlsym(client, "fb_shutdown")))
        shutdown(0, kApplicationStopped);
    ::dlclose(client);
}

/// Removes the folders of the sets whose originals are all gone (the data
/// sets of test runs, moved installations), unless a run has one of their
/// slots. A folder whose list of originals is not written yet is another
/// run's, just being made.
void RemoveOrphans(const QString& root, const QString& keep)
{
    const QDir cache(root);
    for (const QString& name : cache.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (name == keep)
            continue;
        const QDir entry(cache.filePath(name));
        QFile list(entry.filePath(kOriginals));
        if (!list.open(QIODevice::ReadOnly))
            continue;
        const QStringList originals = QString::fromUtf8(list.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (originals.isEmpty() || std::any_of(originals.begin(), originals.end(),
                                               [](const QString& o) { return QFileInfo::exists(o); }))
            continue;
        std::vector<int> locks;
        bool free = true;
        for (const QString& lockName : entry.entryList({QStringLiteral("*.lock")}, QDir::Files)) {
            const int fd = ::open(Native(entry.filePath(lockName)).constData(), O_RDWR | O_CLOEXEC);
            if (fd >= 0)
                locks.push_back(fd);
            if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
                free = false;
                break;
            }
        }
        if (free)
            QDir(entry.path()).removeRecursively();
        for (const int fd : locks)
            ::close(fd);
    }
}

}  // namespace

tReadOnlyData::~tReadOnlyData()
{
    if (lock_ < 0)
        return;
    ShutDownDatabaseEngine();
    if (!stamp_.isEmpty())
        WriteQuickly(folder_ + kStamp, stamp_.toUtf8());
    ::close(lock_);
}

QString tReadOnlyData::Copy(const QString& file, QString& error)
{
    if (!QFileInfo(file).isFile()) {
        error = file + QStringLiteral(": file not found");
        return {};
    }
    if (!Take({file}, error))
        return {};
    return folder_ + QFileInfo(file).fileName();
}

QString tReadOnlyData::CopyDataSet(const QString& folder, QString& error)
{
    const QDir dir(folder);
    QStringList files;
    for (const char* name : {"astro.adb", "analysis.adb", "charts.adb"}) {
        const QString file = dir.filePath(QString::fromLatin1(name));
        if (QFileInfo(file).isFile())
            files << file;
    }
    if (files.isEmpty()) {
        error = dir.filePath(QStringLiteral("astro.adb")) + QStringLiteral(": file not found");
        return {};
    }
    return Take(files, error) ? folder_ : QString();
}

QString tReadOnlyData::Original(QString message) const
{
    for (const auto& [copy, original] : copies_)
        message.replace(copy, original);
    return message;
}

bool tReadOnlyData::Take(const QStringList& originals, QString& error)
{
    if (lock_ >= 0) {
        error = QStringLiteral("the copies of this run are taken already");
        return false;
    }
    // A set is known by its files themselves, wherever a link to them
    // was found.
    QStringList canonical;
    for (const QString& file : originals)
        canonical << QFileInfo(file).canonicalFilePath();
    const QByteArray key = QCryptographicHash::hash(canonical.join(QLatin1Char('\n')).toUtf8(),
                                                    QCryptographicHash::Sha1).toHex().left(16);
    const QString root = CacheRoot();
    QString entry = root.isEmpty() ? QString() : root + QLatin1Char('/') + QString::fromLatin1(key);
    const bool made = !entry.isEmpty() && !QFileInfo::exists(entry);
    if (entry.isEmpty() || !QDir().mkpath(entry)) {
        spare_ = std::make_unique<QTemporaryDir>();
        if (!spare_->isValid()) {
            error = QStringLiteral("%1: no folder for a copy to read: %2").arg(originals.first(), spare_->errorString());
            return false;
        }
        entry = spare_->path();
    } else if (made) {
        QSaveFile list(entry + QLatin1Char('/') + kOriginals);
        if (list.open(QIODevice::WriteOnly)) {
            list.write(canonical.join(QLatin1Char('\n')).toUtf8() + '\n');
            list.commit();
        }
        RemoveOrphans(root, QString::fromLatin1(key));
    }
    if (!LockSlot(entry, error))
        return false;

    QString stamp;
    for (const QString& file : canonical) {
        const QString line = StampLine(file);
        if (line.isEmpty()) {
            error = QStringLiteral("%1: cannot be read: %2").arg(file, SystemError());
            return false;
        }
        stamp += line;
    }
    for (const QString& file : originals)
        copies_.append({folder_ + QFileInfo(file).fileName(), QFileInfo(file).absoluteFilePath()});
    if (!Refresh(originals, stamp, error))
        return false;
    stamp_ = stamp;
    return true;
}

bool tReadOnlyData::LockSlot(const QString& entry, QString& error)
{
    // Waits while every slot is taken; the runs that hold them end soon.
    for (;;) {
        for (int slot = 0; slot < Slots; ++slot) {
            const QString lockFile = QStringLiteral("%1/%2.lock").arg(entry).arg(slot);
            const int fd = ::open(Native(lockFile).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            if (fd < 0) {
                error = QStringLiteral("%1: cannot be made: %2").arg(lockFile, SystemError());
                return false;
            }
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                folder_ = QStringLiteral("%1/%2/").arg(entry).arg(slot);
                if (!QDir().mkpath(folder_)) {
                    error = folder_ + QStringLiteral(": cannot be made");
                    ::close(fd);
                    return false;
                }
                lock_ = fd;
                return true;
            }
            ::close(fd);
        }
        if (PendingTerminationSignal() != 0) {
            error = QStringLiteral("interrupted");
            return false;
        }
        QThread::msleep(20);
    }
}

bool tReadOnlyData::Refresh(const QStringList& originals, const QString& stamp, QString& error)
{
    QFile stored(folder_ + kStamp);
    const bool current = stored.open(QIODevice::ReadOnly) && QString::fromUtf8(stored.readAll()) == stamp &&
                         std::all_of(copies_.begin(), copies_.end(),
                                     [](const auto& copy) { return QFileInfo(copy.first).isFile(); });
    stored.close();
    // Without its stamp the slot's copies count as changed until this run
    // closes them and puts the stamp back.
    if (stored.exists() && !stored.remove()) {
        error = QStringLiteral("%1: cannot be removed: %2").arg(stored.fileName(), stored.errorString());
        return false;
    }
    if (current)
        return true;
    for (const QString& part : QDir(folder_).entryList({QLatin1Char('*') + kPart}, QDir::Files))
        QFile::remove(folder_ + part);
    for (int i = 0; i < originals.size(); ++i) {
        const QString& copy = copies_[i].first;
        if (!CopyData(originals[i], copy + kPart, error)) {
            QFile::remove(copy + kPart);
            return false;
        }
        if (::rename(Native(copy + kPart).constData(), Native(copy).constData()) != 0) {
            error = QStringLiteral("%1: cannot be written: %2").arg(copy, SystemError());
            QFile::remove(copy + kPart);
            return false;
        }
    }
    return true;
}
