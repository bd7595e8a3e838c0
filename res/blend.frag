uniform sampler2D texture1;
uniform sampler2D texture2;
uniform float fInterpValue;
void main()
{
	vec4 Color2 = texture2D(texture2,gl_TexCoord[0].st);
	vec4 Color1 = texture2D(texture1,gl_TexCoord[0].st);
	float fValue = 1.0;
	gl_FragColor = ( fValue - fInterpValue )* Color1 + fInterpValue * Color2;
}
