// The user's words for the fields of the field tables (model/fieldtable.h), in both languages,
// kept beside the editors' texts they reuse. Keyed like the tables: a record name ("channel",
// "settings", "weather", "tone") and the field's name in its table.
#pragma once

#include <QString>

namespace zelt {

// The label of a field for a language (1 English, 2 Chinese); empty when the field has none.
// A settings field that an option control edits is called by that control's caption.
QString FieldLabel(const char* record, const char* field, int langIndex);

}  // namespace zelt
