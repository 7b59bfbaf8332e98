#include "app/ui/qttranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace zelt {

QtTranslations::QtTranslations() : chinese_(std::make_unique<QTranslator>()) {}

QtTranslations::~QtTranslations() {
    if (installed_) QCoreApplication::removeTranslator(chinese_.get());
}

bool QtTranslations::apply(int langIndex) {
    if (langIndex != 2) {
        if (installed_) QCoreApplication::removeTranslator(chinese_.get());
        installed_ = false;
        return true;
    }
    if (installed_) return true;
    // Loaded once, on the first switch to Chinese: from beside the program (where the Windows
    // packages carry it), else from Qt's own folder (where Linux distributions install it).
    const QString folders[] = {
        QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
        QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    for (const QString& folder : folders) {
        if (loaded_) break;
        loaded_ = chinese_->load(QStringLiteral("qtbase_zh_CN"), folder);
    }
    if (!loaded_) return false;
    installed_ = QCoreApplication::installTranslator(chinese_.get());
    return installed_;
}

}  // namespace zelt
