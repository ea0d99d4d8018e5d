/*
 * Gives the plugin header its product names, page addresses and credits, then sets the first view
 * size. The credits string is shuffled anew on each call.
 */
#include "HeaderInfo.h"

#include <fxf/ui/QPluginHeader.h>

#include <QStringList>

#include <algorithm>
#include <random>

namespace KV::FXFDELAYZR::COMP {
namespace {

constexpr unsigned defaultViewSizePercent = 125;

QString shuffledCredits()
{
    QStringList teams{"Signal Processing Team", "Effect Framework Team",  "Interface Design Team",
                      "Sound Design Team",      "Quality Assurance Team", "Documentation Team"};
    QStringList libraries{"Qt", "Boost", "fmt", "msgpack", "OpenSSL", "cpprestsdk", "xmlrpc-c", "Roboto", "Open Sans"};
    // Seeded from the random device; a default-constructed generator would give the same order in
    // each process.
    std::mt19937 generator(std::random_device{}());
    std::ranges::shuffle(teams, generator);
    // The lists are shuffled apart and joined afterwards, so the six teams still come before the
    // nine libraries.
    std::ranges::shuffle(libraries, generator);
    return (teams + libraries).join(", ");
}

} // namespace

void makeHeaderInfo(FXF::COMP::QPluginHeader& header)
{
    header.setProductInfo({.manualFileName = "Tessaro ZR Manual English.pdf",
                           .webPage = QUrl("https://www.example.com/products/tessaro-zr"),
                           .shopPage = QUrl("https://www.example.com/shop/tessaro-zr"),
                           .productName = "Tessaro ZR",
                           .noticeYear = "2026",
                           .credits = shuffledCredits(),
                           .offersViewSizes = true});
    header.applyDefaultViewSize(defaultViewSizePercent);
}

} // namespace KV::FXFDELAYZR::COMP
