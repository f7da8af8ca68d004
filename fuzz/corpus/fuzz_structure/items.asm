section .data
msg db 'Hello; world', 10
count: dw 5value dd 0
big dq 1, 2
ten dt 1.0
start:
print proc near
print endp
show macro x
endm
point struc
ends
  push dword ptr [ebp+8]
