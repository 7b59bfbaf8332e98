// An application-core file that reaches the edit commands, which only the windows link.
#include "app/commands/editcommands.h"
#include "app/document.h"
