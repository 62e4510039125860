// Starts one Java VM for the whole binary on the host jars, so the recording test host can
// answer the game's questions and record its calls.
#include "support/JvmTestMain.h"

BD_JVM_TEST_MAIN(BD_HOME_CLASSPATH, false)
