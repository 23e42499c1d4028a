# cmake -DINPUT=FILE -DOUTPUT=FILE -P windows_text.cmake: copies a text file with its lines
# ended by CR LF, as Notepad on older Windows needs them.
file(READ "${INPUT}" text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${OUTPUT}" "${text}")
