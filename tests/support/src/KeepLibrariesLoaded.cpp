// Preloaded into every process of a leak-checked test run. Qt unloads its QML plug-ins and Mesa its driver before the
// process ends, and the leak checker can then neither name what they left behind nor match it to a suppression.
// Keeping every library loaded until exit makes those reports readable and suppressible by library name.

extern "C" __attribute__((visibility("default"))) int dlclose(void* /*handle*/)
{
    return 0;
}
