/* Visibility of the C entry points of the three libraries. Everything else is hidden. */
#ifndef ZU_EXPORT_H
#define ZU_EXPORT_H

#if defined(__GNUC__)
#define ZU_EXPORT __attribute__((visibility("default")))
#else
#define ZU_EXPORT
#endif

#ifdef __cplusplus
#define ZU_EXTERN_C extern "C"
#else
#define ZU_EXTERN_C
#endif

#endif
