/*
 * Converts the list of placed widgets to and from a JSON document whose "widgets" array holds one
 * object per widget, and reads and writes the layout file through the SafeFile helpers. Decoding
 * tries a whole parse first and falls back to salvaging each element on its own when the bytes do
 * not parse. Elements then split three ways: instances this host can place, foreign elements whose
 * family it does not know, and damage. Foreign elements are carried along so a save can write them
 * back after the instances. A separate ".told.json" file beside the layout records digests of the
 * kept elements the user has already been told about.
 */
#include "WidgetInstance.h"

#include "SafeFile.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace orvanta::widgetkit {

// Instances are written first, then each kept element unchanged, so a load followed by a save
// keeps widgets of unknown families.
QByteArray encodeInstances(const QList<WidgetInstance> &instances, const QList<QJsonObject> &kept)
{
    QJsonArray list;
    for (const WidgetInstance &instance : instances) {
        QJsonObject configuration;
        for (auto it = instance.configuration.cbegin(); it != instance.configuration.cend(); ++it)
            configuration.insert(it.key(), it.value());
        list.append(QJsonObject{{QStringLiteral("id"), instance.id},
                                {QStringLiteral("kind"), instance.kind},
                                {QStringLiteral("family"), familyName(instance.family)},
                                {QStringLiteral("configuration"), configuration},
                                {QStringLiteral("x"), instance.position.x()},
                                {QStringLiteral("y"), instance.position.y()}});
    }
    // Kept elements are not checked or counted against kMaxWidgetInstances here.
    for (const QJsonObject &element : kept)
        list.append(element);
    return QJsonDocument(QJsonObject{{QStringLiteral("widgets"), list}}).toJson();
}

namespace {

// Rejects a value with no non-empty string id, a kind that is not a string (an empty kind passes),
// or a family name familyFromName does not know; a value that is not an object reads as an empty
// object and fails the same way.
std::optional<WidgetInstance> instanceFromJson(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    const QJsonValue id = object.value(QStringLiteral("id"));
    const QJsonValue kind = object.value(QStringLiteral("kind"));
    const auto family = familyFromName(object.value(QStringLiteral("family")).toString());
    if (!id.isString() || id.toString().isEmpty() || !kind.isString() || !family)
        return std::nullopt;
    WidgetInstance instance{id.toString(), kind.toString(), *family, {}, {}};
    const QJsonObject configuration = object.value(QStringLiteral("configuration")).toObject();
    // Configuration entries that are not strings are dropped one by one without rejecting the
    // instance.
    for (auto it = configuration.constBegin(); it != configuration.constEnd(); ++it) {
        if (it.value().isString())
            instance.configuration.insert(it.key(), it.value().toString());
    }
    // A missing or non-numeric x or y reads as 0.
    instance.position = QPoint(object.value(QStringLiteral("x")).toInt(), object.value(QStringLiteral("y")).toInt());
    return instance;
}

// A whole element whose family is a name this host does not know.
bool isForeignFamily(const QJsonValue &value)
{
    // Takes the same checks as instanceFromJson, except that the family must be a non-empty string
    // that familyFromName rejects; an element with no family at all is damage, not foreign.
    const QJsonObject object = value.toObject();
    const QJsonValue id = object.value(QStringLiteral("id"));
    const QJsonValue family = object.value(QStringLiteral("family"));
    return id.isString() && !id.toString().isEmpty() && object.value(QStringLiteral("kind")).isString()
        && family.isString() && !family.toString().isEmpty() && !familyFromName(family.toString());
}

// The end of the object that starts at `begin` (one past its closing
// brace), or -1 when the bytes end first.
qsizetype objectEnd(const QByteArray &bytes, qsizetype begin)
{
    // Braces and brackets share one depth count, and anything inside a string is skipped, so for
    // {"a":"}"} the quoted brace is ignored and the end is found after the last brace.
    int depth = 0;
    bool inText = false;
    for (qsizetype i = begin; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (inText) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inText = false;
        } else if (c == '"') {
            inText = true;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            if (--depth == 0)
                return i + 1;
        }
    }
    return -1;
}

// The elements of a layout that no longer parses as a whole: each object
// after the list's opening bracket is read on its own, so damage costs only
// the element it falls in (or, cut short, the elements after it).
QList<QJsonValue> salvageElements(const QByteArray &bytes)
{
    QList<QJsonValue> elements;
    // Without a "widgets" key followed by an opening bracket there is nothing to salvage, and the
    // result is empty.
    const qsizetype key = bytes.indexOf("\"widgets\"");
    qsizetype at = key < 0 ? -1 : bytes.indexOf('[', key);
    if (at < 0)
        return elements;
    ++at;
    // Each attempt may scan to the end: a bounded number of them.
    for (int attempt = 0; attempt < 4 * kMaxWidgetInstances && elements.size() <= kMaxWidgetInstances; ++attempt) {
        at = bytes.indexOf('{', at);
        if (at < 0)
            break;
        const qsizetype end = objectEnd(bytes, at);
        const QJsonDocument element =
            end < 0 ? QJsonDocument() : QJsonDocument::fromJson(QByteArrayView(bytes).sliced(at, end - at).toByteArray());
        if (element.isObject()) {
            elements.append(element.object());
            at = end;
        } else {
            // Garbled (a stray quote can make it seem to run to the end):
            // look for the next element just inside this one.
            elements.append(QJsonValue());
            ++at;
        }
    }
    return elements;
}

} // namespace

QList<WidgetInstance> decodeInstances(const QByteArray &bytes, bool *complete, QList<QJsonObject> *sources,
                                      QList<QJsonObject> *foreign)
{
    QList<WidgetInstance> instances;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    const QJsonValue list = document.object().value(QStringLiteral("widgets"));
    // A document that parses but has no "widgets" array gives no elements and counts as
    // incomplete.
    bool whole = error.error == QJsonParseError::NoError && list.isArray();
    QList<QJsonValue> elements;
    if (error.error == QJsonParseError::NoError) {
        const QJsonArray array = list.toArray();
        for (const QJsonValue &value : array)
            elements.append(value);
    } else {
        elements = salvageElements(bytes);
    }
    qsizetype foreignCount = 0;
    for (const QJsonValue &value : elements) {
        // The cap counts foreign elements too: with 32 read, a 33rd element marks the document
        // incomplete and is dropped. Exactly 32 elements still read as complete.
        if (instances.size() + foreignCount == kMaxWidgetInstances) {
            whole = false;
            break;
        }
        // sources stays index-aligned with the returned instances, since both are appended
        // together.
        if (std::optional<WidgetInstance> instance = instanceFromJson(value)) {
            instances.append(std::move(*instance));
            if (sources)
                sources->append(value.toObject());
        } else if (isForeignFamily(value)) {
            ++foreignCount;
            if (foreign)
                foreign->append(value.toObject());
        } else {
            whole = false;
        }
    }
    if (complete)
        *complete = whole;
    return instances;
}

StoredInstances loadInstances(const QString &path)
{
    const FileRead file = readRegularFile(path, kMaxInstancesFileBytes);
    StoredInstances stored;
    // Any outcome other than missing or read (too large, not a regular file, unreadable) leaves
    // found and damaged both true with no instances.
    stored.found = file.outcome != ReadOutcome::missing;
    stored.damaged = stored.found;
    if (file.outcome == ReadOutcome::read) {
        bool complete = false;
        stored.instances = decodeInstances(file.bytes, &complete, &stored.elements, &stored.foreign);
        stored.damaged = !complete;
    }
    return stored;
}

bool saveInstances(const QString &path, const QList<WidgetInstance> &instances, const QList<QJsonObject> &kept)
{
    // Creates the file's directory first, so a first save into a fresh location can succeed; the
    // result is replaceFile's.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return replaceFile(path, encodeInstances(instances, kept));
}

QString keepDamagedInstances(const QString &path)
{
    // For "widgets.json" the copy is named "widgets.damaged-" plus a UTC stamp in yyyyMMdd-HHmmss
    // form plus ".json".
    const QString name = QFileInfo(path).completeBaseName();
    return keepCopyBeside(path, name + QStringLiteral(".damaged-"),
                          QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss")),
                          QStringLiteral(".json"), kMaxInstancesFileBytes);
}

namespace {

// Far more than the digests of kMaxWidgetInstances widgets.
constexpr qint64 kMaxToldKeptBytes = 64 * 1024;

// For "/dir/widgets.json" this gives "/dir/widgets.told.json".
QString toldKeptPath(const QString &layoutPath)
{
    const QFileInfo layout(layoutPath);
    return layout.absolutePath() + QLatin1Char('/') + layout.completeBaseName() + QStringLiteral(".told.json");
}

} // namespace

// Each digest is the hex SHA-256 of the element's compact JSON. Sorting and removing duplicates
// make the result independent of order, so two lists of digests can be compared directly.
QStringList keptDigests(const QList<QJsonObject> &kept)
{
    QStringList digests;
    for (const QJsonObject &element : kept) {
        // Keys are written sorted: one element gives one text.
        const QByteArray text = QJsonDocument(element).toJson(QJsonDocument::Compact);
        digests.append(QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex()));
    }
    digests.sort();
    digests.removeDuplicates();
    return digests;
}

// A file that is missing or unreadable, or JSON with no "told" array, gives an empty list; entries
// that are not strings are skipped.
QStringList loadToldKept(const QString &layoutPath)
{
    const FileRead file = readRegularFile(toldKeptPath(layoutPath), kMaxToldKeptBytes);
    QStringList digests;
    if (file.outcome != ReadOutcome::read)
        return digests;
    const QJsonArray list = QJsonDocument::fromJson(file.bytes).object().value(QStringLiteral("told")).toArray();
    for (const QJsonValue &value : list) {
        if (value.isString())
            digests.append(value.toString());
    }
    return digests;
}

bool saveToldKept(const QString &layoutPath, const QStringList &digests)
{
    const QString path = toldKeptPath(layoutPath);
    // When there is no file to remove, this counts as success.
    if (digests.isEmpty())
        return !QFileInfo(path).isFile() || QFile::remove(path);
    return replaceFile(path, QJsonDocument(QJsonObject{{QStringLiteral("told"), QJsonArray::fromStringList(digests)}})
                                 .toJson(QJsonDocument::Compact));
}

// Passes the layout's directory and its suffix with a dot (".json" for "widgets.json") to
// removeLeftoverTemporaries.
void removeLeftoverSaves(const QString &path)
{
    removeLeftoverTemporaries(QFileInfo(path).absolutePath(), QLatin1Char('.') + QFileInfo(path).suffix());
}

} // namespace orvanta::widgetkit
