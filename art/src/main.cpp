/*
 * Renders the artwork into the folder named on the command line: each picture at single and double
 * density as WebP, each mesh as OBJ. Pictures are rendered in parallel, one job each, while the
 * main thread writes the meshes. Failures travel as exceptions up to main, which prints the
 * message and returns a failing exit code.
 */
#include "Mesh.h"
#include "Picture.h"
#include "Webp.h"

#include <QDir>
#include <QSaveFile>

#include <future>
#include <iostream>

namespace {

void write(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and puts it in place only on commit, so a failure
    // leaves an existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        throw std::runtime_error((path + ": " + file.errorString()).toStdString());
}

void writePicture(const QDir& folder, const art::Picture& picture)
{
    write(folder.filePath(picture.name + ".webp"), art::encodeWebp(picture.render(1)));
    write(folder.filePath(picture.name + "@2x.webp"), art::encodeWebp(picture.render(2)));
}

void writeArtwork(const QString& folder)
{
    std::vector<std::future<void>> jobs;
    for (const auto& family : {art::knobPictures(), art::panelPictures(), art::fittingPictures(),
                               art::menuIconPictures(), art::symbolPictures()}) {
        // The job copies the folder and the picture, because the list it iterates over is gone
        // before the jobs are waited for.
        for (const art::Picture& picture : family)
            jobs.push_back(std::async(std::launch::async, [=] { writePicture(folder, picture); }));
    }
    for (const art::Mesh& mesh : art::meshes())
        write(QDir(folder).filePath(mesh.name + ".obj"), mesh.toObj());
    // `get` rethrows what a job threw, so the first failure in list order is the one reported. The
    // remaining futures still wait for their jobs as they are destroyed.
    for (std::future<void>& job : jobs)
        job.get();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "Usage: render-artwork FOLDER\n";
        return EXIT_FAILURE;
    }
    try {
        writeArtwork(QFile::decodeName(argv[1]));
    } catch (const std::exception& error) {
        std::cerr << "render-artwork: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
