/*
 * Turns a text file of "v" and "f" lines into vertices and triangles. loadMesh looks in its cache
 * first; on a miss it maps the URL to a file name, and readMesh parses the file line by line. One
 * malformed line of either kind rejects the whole mesh. Failures are not cached, so the next call
 * for that URL tries the file again.
 */
#include <quick/Mesh.h>

#include <QDebug>
#include <QFile>

#include <algorithm>
#include <map>
#include <mutex>

namespace kv::quick {
namespace {

constexpr qsizetype wordsPerRecord = 4;

bool addVertex(Mesh& mesh, const QStringList& words)
{
    bool x = false, y = false, z = false;
    if (words.size() == wordsPerRecord)
        mesh.vertices.push_back({words[1].toFloat(&x), words[2].toFloat(&y), words[3].toFloat(&z)});
    return x && y && z;
}

/// Reads "vertex" or "vertex/texture/normal", where the texture index may be missing.
bool readCorner(Mesh::Corner& corner, const QString& word)
{
    const QStringList indices = word.split('/');
    bool valid = false;
    corner.vertex = indices[0].toInt(&valid);
    if (!valid || indices.size() == 1)
        return valid;
    if (indices.size() != 3)
        return false;
    corner.texture = indices[1].toInt();
    corner.normal = indices[2].toInt(&valid);
    return valid;
}

// The triangle is appended before its words are checked, so on false the caller must drop the
// mesh, as readMesh does.
bool addTriangle(Mesh& mesh, const QStringList& words)
{
    auto& corners = mesh.triangles.emplace_back();
    return words.size() == wordsPerRecord && readCorner(corners[0], words[1]) && readCorner(corners[1], words[2]) &&
           readCorner(corners[2], words[3]);
}

// Indices count from 1: with 8 vertices, 1 to 8 pass, while 0, 9 and negative numbers fail.
// Texture and normal indices are not checked.
bool namesOnlyItsOwnVertices(const Mesh& mesh)
{
    return std::ranges::all_of(mesh.triangles, [&](const Mesh::Triangle& triangle) {
        return std::ranges::all_of(triangle, [&](const Mesh::Corner& corner) {
            return corner.vertex >= 1 && std::size_t(corner.vertex) <= mesh.vertices.size();
        });
    });
}

std::optional<Mesh> readMesh(QFile& file)
{
    Mesh mesh;
    for (const QByteArray& line : file.readAll().split('\n')) {
        // Comments need no rule of their own: their first word is neither of the two keywords.
        const QStringList words = QString::fromUtf8(line).simplified().split(' ');
        // An empty line still splits into one empty word, so words[0] exists.
        if ((words[0] == u"v" && !addVertex(mesh, words)) || (words[0] == u"f" && !addTriangle(mesh, words)))
            return std::nullopt;
    }
    // This waits for the last line so that a face may come before its vertices in the file.
    if (!namesOnlyItsOwnVertices(mesh))
        return std::nullopt;
    return mesh;
}

QString fileNameOf(const QUrl& url)
{
    if (url.scheme().isEmpty())
        return url.path();
    // For example, qrc:/a/b.obj becomes :/a/b.obj, the form QFile takes for resources.
    return url.scheme() == u"qrc" ? ':' + url.path() : url.toLocalFile();
}

} // namespace

std::optional<Mesh> loadMesh(const QUrl& url)
{
    // Each window may have a render thread of its own.
    static std::mutex cacheMutex;
    static std::map<QUrl, Mesh> cache;
    // The lock is held during the read too, so two threads that want the same mesh do not both
    // parse it.
    const std::lock_guard lock(cacheMutex);
    if (const auto cached = cache.find(url); cached != cache.end())
        return cached->second;

    QFile file(fileNameOf(url));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "opening failed:" << file.errorString() << " at " << file.fileName();
        return std::nullopt;
    }
    auto mesh = readMesh(file);
    if (mesh)
        cache.emplace(url, *mesh);
    return mesh;
}

} // namespace kv::quick
