// Qt's own texts (standard buttons of message boxes, file dialogs, the title-bar buttons of the
// document windows and their tooltips) in the interface language. Qt's Chinese translation
// (Debian qt6-translations-l10n) is installed while the interface is Chinese and removed again
// for English.
#pragma once

#include <memory>

class QTranslator;

namespace zelt {

class QtTranslations {
  public:
    QtTranslations();
    ~QtTranslations();
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    // Makes Qt's texts follow langIndex (1 English, 2 Chinese). False when the Chinese
    // translation is not installed on this system; Qt's texts then stay English.
    bool apply(int langIndex);
    bool chineseInstalled() const { return installed_; }

  private:
    std::unique_ptr<QTranslator> chinese_;
    bool loaded_ = false;
    bool installed_ = false;
};

}  // namespace zelt
