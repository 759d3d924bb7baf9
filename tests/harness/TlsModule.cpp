// A module with data of each thread's own, loaded at run time as Qt's
// plugins are: the system gives every thread that touches it a block of its
// own from the heap.
extern "C" {
__thread void* blocoDaThread[2];
void** BlocoDaThread() { return blocoDaThread; }
}
