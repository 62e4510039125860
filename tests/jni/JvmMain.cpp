// Starts one real Java VM for the whole test binary, on the jars the build made, and
// hands it to the engine's JNI module before any test runs; wrong JNI use is reported.
#include "support/JvmTestMain.h"

BD_JVM_TEST_MAIN(BD_JNI_CLASSPATH, true)
