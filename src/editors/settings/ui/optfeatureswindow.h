// FrmOptFeatures: the option features window. Every change goes into the codeplug at once.
#pragma once

#include "app/commands/editcommands.h"
#include "app/ui/editorhost.h"

#include <QMap>

#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace zelt {

class NumericLineEdit;

class FrmOptFeatures : public DocumentWindow {
    Q_OBJECT
  public:
    explicit FrmOptFeatures(const EditorContext& context);
    ~FrmOptFeatures() override;

    // Stores the value of the control with this id into its field; ids without a field, and
    // any call while the window fills its controls, change nothing.
    void SaveOptFeat(int id);
    // Rebuilds the "Roger" list from the defined tones and shows the stored public tone.
    void ShowRB();
    // Runs the leave rule of the entry box that has the focus.
    void commitPendingEdits() override;
    // Puts the keyboard on the control whose id is place.field (kTextBoxId + box for the Text2
    // boxes).
    void showPlace(const EditPlace& place) override;

    QComboBox* combo(int id) const { return combos_.value(id); }
    QCheckBox* tick(int id) const { return ticks_.value(id); }
    NumericLineEdit* textBox(int box) const { return text2_[box]; }

  protected:
    // A value still being typed is taken over, as when its box is left.
    void closeEvent(QCloseEvent* e) override;

  private:
    void buildControls();
    void fillLists();
    void setCaptions();
    void showValues();
    void showTextBoxes();
    // The leave rule of Text2 `box`.
    void leaveTextBox(int box);
    // Pushes one option command; id names the control (kTextBoxId + box for Text2 boxes).
    void pushValues(int id, std::vector<SettingsValue> values);
    static constexpr int kTextBoxId = 200;

    EditorContext ctx_;
    bool loaded_ = false;
    QMap<int, QComboBox*> combos_;
    QMap<int, QCheckBox*> ticks_;
    QMap<int, QLabel*> labels_;  // Label1 i, by combo id
    NumericLineEdit* text2_[3] = {};
    QLabel* label3_[3] = {};
    QGroupBox* publicFrame_ = nullptr;
    QGroupBox* batteryFrame_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QPushButton* helpButton_ = nullptr;
};

// Closes a document window, or the sub-window that holds it.
void CloseDocumentWindow(QWidget* w);

}  // namespace zelt
