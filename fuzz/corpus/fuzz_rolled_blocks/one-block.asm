start:
^print^
  ret
ÿprintÿ  mov eax, 4
  int 0x80