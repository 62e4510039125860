// Starts one Java VM on the host jars for the whole binary and hands it to the engine, so
// the host bridge talks to the recording host.
#include "support/JvmTestMain.h"

BD_JVM_TEST_MAIN(BD_ACTIVITIES_CLASSPATH, false)
