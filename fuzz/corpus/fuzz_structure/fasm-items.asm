format ELF64
macro m a
{
  x db 1
}
struc S {
  .a dd ?
}
start:
.l:
msg db 'x;', 0
K = 1
E equ 2
proc p
.q:
endp
label t byte
