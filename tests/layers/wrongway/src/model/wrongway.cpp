// A model file that reaches above its layer three ways; the layer check must name all three.
#include <editors/codeplugdiff.h>
#include "../files/datafile.h"
#include "app/appstate.h"
#include "model/records.h"
