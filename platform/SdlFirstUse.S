// The program's own entry for each SDL function where SDL is loaded on
// first use (x86-64 Linux): each jumps through a slot of its own, which at
// start holds the way to SdlLibrary's loader and afterwards SDL's function.
// The first call of any of them loads the module, fills every slot and goes
// on into SDL with the caller's registers untouched, so a call site, its
// arguments (floats and variadic ones too) and its result are exactly those
// of a linked SDL. It deliberately knows nothing of the functions' types.

        .text

// r11 holds the caller's slot. The argument registers (and al, the count
// of vector registers of a variadic call) are kept across the loader.
        .p2align 4
.Lfirst_use:
        push    %rbp
        mov     %rsp, %rbp
        sub     $192, %rsp
        mov     %rdi, 0(%rsp)
        mov     %rsi, 8(%rsp)
        mov     %rdx, 16(%rsp)
        mov     %rcx, 24(%rsp)
        mov     %r8, 32(%rsp)
        mov     %r9, 40(%rsp)
        mov     %rax, 48(%rsp)
        mov     %r11, 56(%rsp)
        movaps  %xmm0, 64(%rsp)
        movaps  %xmm1, 80(%rsp)
        movaps  %xmm2, 96(%rsp)
        movaps  %xmm3, 112(%rsp)
        movaps  %xmm4, 128(%rsp)
        movaps  %xmm5, 144(%rsp)
        movaps  %xmm6, 160(%rsp)
        movaps  %xmm7, 176(%rsp)
        lea     numora_sdl_slots(%rip), %rdi
        lea     numora_sdl_slots_end(%rip), %rsi
        call    NumoraSdlFirstUse
        mov     0(%rsp), %rdi
        mov     8(%rsp), %rsi
        mov     16(%rsp), %rdx
        mov     24(%rsp), %rcx
        mov     32(%rsp), %r8
        mov     40(%rsp), %r9
        mov     48(%rsp), %rax
        mov     56(%rsp), %r11
        movaps  64(%rsp), %xmm0
        movaps  80(%rsp), %xmm1
        movaps  96(%rsp), %xmm2
        movaps  112(%rsp), %xmm3
        movaps  128(%rsp), %xmm4
        movaps  144(%rsp), %xmm5
        movaps  160(%rsp), %xmm6
        movaps  176(%rsp), %xmm7
        leave
        jmp     *(%r11)

        .data
        .p2align 3
numora_sdl_slots:

.macro SDL_ENTRY name
        .text
        .globl  \name
        .type   \name, @function
        .p2align 4
\name:
        jmp     *.Lslot_\name(%rip)
.Lfirst_\name:
        lea     .Lslot_\name(%rip), %r11
        jmp     .Lfirst_use
        .size   \name, . - \name
        .data
.Lslot_\name:
        .quad   .Lfirst_\name
.endm

#define NUMORA_SDL_FUNCTION(name) SDL_ENTRY name
#include "SdlFunctions.inc"

        .data
numora_sdl_slots_end:

        .section .note.GNU-stack, "", @progbits
