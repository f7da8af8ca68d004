.set N, 1
.macro m a
.endm
/* x:
 y: */ z: .byte 1 ; w: .long 2
  .struct 0
P.x: .long 0
  .text
.globl f
.type f, @function
f: call f@PLT
.Ll: 1: nop # c:
