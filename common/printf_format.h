#pragma once
// Lets the compiler check a printf-style routine's format against its
// arguments. MinGW reads plain `printf` with the Microsoft runtime's rules,
// which know neither %zu nor %hhx; the kit's formats follow the C standard,
// which GCC calls `gnu_printf` there.

#if defined(__MINGW32__)
#define KIT_PRINTF_FORMAT(formatIndex, firstArgument) \
    __attribute__((format(gnu_printf, formatIndex, firstArgument)))
#elif defined(__GNUC__)
#define KIT_PRINTF_FORMAT(formatIndex, firstArgument) \
    __attribute__((format(printf, formatIndex, firstArgument)))
#else
#define KIT_PRINTF_FORMAT(formatIndex, firstArgument)
#endif
