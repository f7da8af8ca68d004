%macro exit 1
  mov eax, %1
%endmacro
SYS equ 1
%define D 2
struc pt
  .x resd 1
endstruc
  global _start
_start:
.loop: call work
work:
  ret
msg db "a;b", 0
.len equ $ - msg
bare
