  mov eax, [ebx+0FFh] ; comment
.loop: db 'a', "b", `c\`d`, 1.5, $0FF, $name, 1010b // c # d <= <> >= & ^
