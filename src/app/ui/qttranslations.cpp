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
    // Loaded once, on the first switch to Chinese.
    if (!loaded_)
        loaded_ = chinese_->load(QStringLiteral("qtbase_zh_CN"),
                                 QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (!loaded_) return false;
    installed_ = QCoreApplication::installTranslator(chinese_.get());
    return installed_;
}

}  // namespace zelt
