// SPDX-License-Identifier: MIT
/* A preloaded library that counts the frames a program presents, the same
 * way for every program: each buffer swap through GLX or EGL, however the
 * program reached the swap function (linked directly, looked up with dlsym,
 * or through glXGetProcAddress / eglGetProcAddress).
 *
 * LUMORA_FRAMECOUNT_FILE names a file that holds the count as one 64-bit
 * number, kept in shared memory, so the count survives the program being
 * killed at the end of a measurement. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

typedef void* (*dlsym_fn)(void*, const char*);
typedef void (*glx_swap_fn)(void*, unsigned long);
typedef unsigned (*egl_swap_fn)(void*, void*);
typedef void* (*get_proc_fn)(const char*);
typedef int (*shm_put_fn)(void*, unsigned long, void*, void*, int, int, int, int, unsigned, unsigned, int);

static dlsym_fn real_dlsym;
static glx_swap_fn real_glx_swap;
static egl_swap_fn real_egl_swap;
static get_proc_fn real_glx_get_proc, real_glx_get_proc_arb, real_egl_get_proc;
static shm_put_fn real_shm_put;
static uint64_t* counter;
/* A swap may itself put images; those are part of the swapped frame. */
static __thread int in_swap;
static pthread_once_t counter_once = PTHREAD_ONCE_INIT;

static void find_real_dlsym(void) {
    if (real_dlsym) return;
    real_dlsym = (dlsym_fn)dlvsym(RTLD_NEXT, "dlsym", "GLIBC_2.34");
    if (!real_dlsym) real_dlsym = (dlsym_fn)dlvsym(RTLD_NEXT, "dlsym", "GLIBC_2.2.5");
}

static void open_counter(void) {
    const char* path = getenv("LUMORA_FRAMECOUNT_FILE");
    if (!path || !*path) return;
    int fd = open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    if (ftruncate(fd, sizeof(uint64_t)) == 0) {
        void* map = mmap(NULL, sizeof(uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (map != MAP_FAILED) counter = (uint64_t*)map;
    }
    close(fd);
}

static void count_frame(void) {
    pthread_once(&counter_once, open_counter);
    if (counter) __atomic_fetch_add(counter, 1, __ATOMIC_RELAXED);
}

static void* next_symbol(const char* name) {
    find_real_dlsym();
    return real_dlsym ? real_dlsym(RTLD_NEXT, name) : NULL;
}

__attribute__((visibility("default"))) void glXSwapBuffers(void* display, unsigned long drawable) {
    if (!real_glx_swap) real_glx_swap = (glx_swap_fn)next_symbol("glXSwapBuffers");
    count_frame();
    ++in_swap;
    if (real_glx_swap) real_glx_swap(display, drawable);
    --in_swap;
}

__attribute__((visibility("default"))) unsigned eglSwapBuffers(void* display, void* surface) {
    if (!real_egl_swap) real_egl_swap = (egl_swap_fn)next_symbol("eglSwapBuffers");
    count_frame();
    ++in_swap;
    unsigned result = real_egl_swap ? real_egl_swap(display, surface) : 0;
    --in_swap;
    return result;
}

__attribute__((visibility("default"))) int XShmPutImage(void* display, unsigned long drawable, void* gc, void* image,
                                                        int src_x, int src_y, int dst_x, int dst_y, unsigned width,
                                                        unsigned height, int send_event) {
    if (!real_shm_put) real_shm_put = (shm_put_fn)next_symbol("XShmPutImage");
    if (!in_swap) count_frame();
    return real_shm_put ? real_shm_put(display, drawable, gc, image, src_x, src_y, dst_x, dst_y, width, height,
                                       send_event)
                        : 0;
}

/* The swap functions handed out by name, by whichever lookup asks. */
static void* wrapper_for(const char* name);

__attribute__((visibility("default"))) void* glXGetProcAddress(const char* name) {
    void* ours = wrapper_for(name);
    if (ours) return ours;
    if (!real_glx_get_proc) real_glx_get_proc = (get_proc_fn)next_symbol("glXGetProcAddress");
    return real_glx_get_proc ? real_glx_get_proc(name) : NULL;
}

__attribute__((visibility("default"))) void* glXGetProcAddressARB(const char* name) {
    void* ours = wrapper_for(name);
    if (ours) return ours;
    if (!real_glx_get_proc_arb) real_glx_get_proc_arb = (get_proc_fn)next_symbol("glXGetProcAddressARB");
    return real_glx_get_proc_arb ? real_glx_get_proc_arb(name) : NULL;
}

__attribute__((visibility("default"))) void* eglGetProcAddress(const char* name) {
    void* ours = wrapper_for(name);
    if (ours) return ours;
    if (!real_egl_get_proc) real_egl_get_proc = (get_proc_fn)next_symbol("eglGetProcAddress");
    return real_egl_get_proc ? real_egl_get_proc(name) : NULL;
}

static void* wrapper_for(const char* name) {
    if (!name) return NULL;
    if (!strcmp(name, "glXSwapBuffers")) return (void*)glXSwapBuffers;
    if (!strcmp(name, "eglSwapBuffers")) return (void*)eglSwapBuffers;
    if (!strcmp(name, "glXGetProcAddress")) return (void*)glXGetProcAddress;
    if (!strcmp(name, "glXGetProcAddressARB")) return (void*)glXGetProcAddressARB;
    if (!strcmp(name, "eglGetProcAddress")) return (void*)eglGetProcAddress;
    return NULL;
}

/* A program that opens the GL library itself and looks the swap up by name
 * gets the counting version; the real one it would have got is kept. */
__attribute__((visibility("default"))) void* dlsym(void* handle, const char* name) {
    find_real_dlsym();
    if (!real_dlsym) return NULL;
    void* ours = wrapper_for(name);
    if (!ours) return real_dlsym(handle, name);
    void* real = real_dlsym(handle, name);
    if (!real) return NULL;
    if (!strcmp(name, "glXSwapBuffers") && !real_glx_swap) real_glx_swap = (glx_swap_fn)real;
    if (!strcmp(name, "eglSwapBuffers") && !real_egl_swap) real_egl_swap = (egl_swap_fn)real;
    if (!strcmp(name, "glXGetProcAddress") && !real_glx_get_proc) real_glx_get_proc = (get_proc_fn)real;
    if (!strcmp(name, "glXGetProcAddressARB") && !real_glx_get_proc_arb) real_glx_get_proc_arb = (get_proc_fn)real;
    if (!strcmp(name, "eglGetProcAddress") && !real_egl_get_proc) real_egl_get_proc = (get_proc_fn)real;
    return ours;
}
