// The forms' helper singleton.
#include "Framework/lCGTools.h"

lCGTools* lCGTools::getInstance() {
    static lCGTools* tools = new lCGTools();
    return tools;
}
