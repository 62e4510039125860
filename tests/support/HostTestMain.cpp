// The main of the game test binaries that talk to the recording test host: one Java VM for
// the whole binary on the host jars, handed to the engine before any test.
#include "support/JvmTestMain.h"

BD_JVM_TEST_MAIN(BD_HOST_CLASSPATH, false)
